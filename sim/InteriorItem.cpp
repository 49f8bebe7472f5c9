/*
 * Supplies only defaulted construction and destruction; all behaviour is inherited from
 * CFloorItem.
 */
#include "sim/InteriorItem.h"

CInteriorItem::CInteriorItem() = default;

CInteriorItem::~CInteriorItem() = default;
