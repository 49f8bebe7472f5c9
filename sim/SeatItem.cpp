/*
 * Defines the seat's constructor and destructor, both with the default behaviour.
 */
#include "sim/SeatItem.h"

CSeatItem::CSeatItem() = default;

CSeatItem::~CSeatItem() = default;
