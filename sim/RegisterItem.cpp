/*
 * Takes the item's cells first, then puts the customer point just outside the edge opposite the
 * one m_sideWord names.
 */
#include "sim/RegisterItem.h"

CRegisterItem::CRegisterItem() = default;

CRegisterItem::~CRegisterItem() = default;

void CRegisterItem::Occupy(int left, int top, int right, int bottom) {
    CFloorItem::Occupy(left, top, right, bottom);
    const int n = m_sideCount;
    if (m_sideWord == "left") {
        // With top 4, right 7 and n 2, the point is column 7, row 4 + 2 - 1 = 5.
        m_customerCol = right;
        m_customerRow = ClampedSum(top, n, -1);
    } else if (m_sideWord == "right") {
        m_customerCol = ClampedSum(left, -1);
        m_customerRow = ClampedSum(top, n, -1);
    } else if (m_sideWord == "top") {
        m_customerCol = ClampedSum(left, n, -1);
        m_customerRow = bottom;
    } else {
        m_customerCol = ClampedSum(left, n, -1);
        m_customerRow = ClampedSum(top, -1);
    }
}
