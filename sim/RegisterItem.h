#pragma once
// The cash register. A waiter serves it from its access cell; paying guests
// stand on the customer point, the cell directly across the register, just
// outside its rectangle.
#include "sim/FloorItem.h"

class CRegisterItem : public CFloorItem {
public:
    static constexpr const char* kKind = "register";

    CRegisterItem();
    ~CRegisterItem() override;

    // Takes the cells as every item does, then works out the customer point,
    // so a file read and a move or turn both keep it right.
    void Occupy(int left, int top, int right, int bottom) override;

    // The waiter at the till, by the path of the waiter's character file;
    // empty when nobody is in charge.
    CString m_cashier;
    int m_customerCol = 0;
    int m_customerRow = 0;
};
