#pragma once
// The restaurant's toilet. Guests use it and it gets dirty; its clean value
// and its days in use feed the wear checks and the cleaning rota.
#include "sim/FloorItem.h"

class CToiletItem : public CFloorItem {
public:
    static constexpr const char* kKind = "toilet";

    CToiletItem();
    ~CToiletItem() override;
};
