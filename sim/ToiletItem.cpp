/*
 * Defaults construction and destruction; the toilet's behaviour comes from CFloorItem.
 */
#include "sim/ToiletItem.h"

CToiletItem::CToiletItem() = default;

CToiletItem::~CToiletItem() = default;
