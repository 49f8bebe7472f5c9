#pragma once
// A decoration: a plant, a lamp, a piano. It adds to the restaurant's
// grade, comfort and cool and does nothing else.
#include "sim/FloorItem.h"

class CInteriorItem : public CFloorItem {
public:
    static constexpr const char* kKind = "interior";

    CInteriorItem();
    ~CInteriorItem() override;
};
