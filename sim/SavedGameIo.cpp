/*
 * Holds the checks and name lookups that the visit functions share while a game is stored or
 * loaded. The resolver searches the live lists of the game, so a name is found only once its
 * object has been added there. The range checks measure against the floor of the current site,
 * which must therefore be loaded before anything that stands on it. A failed check throws out of
 * the whole visit.
 */
#include "sim/SavedGameIo.h"

#include "data/ShopSite.h"
#include "gfx/PatternRegistry.h"
#include "sim/Cook.h"
#include "sim/Game.h"
#include "sim/Waiter.h"

#include <algorithm>
#include <cmath>
#include <limits>

CWaiter* CSavedGameResolver::FindWaiterByName(const CString& name) const {
    for (const auto& waiter : m_game.m_waiters)
        if (waiter->m_name == name)
            return waiter.get();
    return nullptr;
}

CCook* CSavedGameResolver::FindCookByName(const CString& name) const {
    for (const auto& cook : m_game.m_cooks)
        if (cook->m_name == name)
            return cook.get();
    return nullptr;
}

CTableItem* CSavedGameResolver::FindTableByName(const CString& name) const {
    return m_game.FindTableByName(name);
}

CVisitorGroup* CSavedGameResolver::DoorGroup() const {
    return m_game.GetDoorGroup();
}

CVisitorGroup* CSavedGameResolver::RegisterGroup() const {
    return m_game.GetRegisterGroup();
}

// Storing a person by name takes two steps: the character file finds the waiter, the waiter gives
// the name. An unknown file gives an empty text, which VisitRegister stores as nobody in charge.
CString CSavedGameResolver::WaiterName(const CString& file) const {
    const CWaiter* waiter = m_game.FindWaiterByFile(file);
    return waiter ? waiter->m_name : CString();
}

CString CSavedGameResolver::CookName(const CString& file) const {
    const CCook* cook = m_game.FindCookByFile(file);
    return cook ? cook->m_name : CString();
}

CSavedGameIo::CSavedGameIo(CArchive& ar, CGame& game) : m_ar(ar), m_game(game), m_names(game) {}

int CSavedGameIo::Columns() const {
    return m_game.GetShopSite() ? m_game.GetShopSite()->m_columns : 0;
}

int CSavedGameIo::Rows() const {
    return m_game.GetShopSite() ? m_game.GetShopSite()->m_rows : 0;
}

void CSavedGameIo::CheckRange(std::int64_t v, std::int64_t lo, std::int64_t hi) {
    if (v < lo || v > hi)
        throw CArchiveException(CArchiveException::generic);
}

void CSavedGameIo::CheckCell(std::int32_t col, std::int32_t row) const {
    // Without a site the size is 0, and max turns the upper bound into 0 instead of -1, so (0, 0)
    // still passes.
    CheckRange(col, 0, std::max(Columns(), 1) - 1);
    CheckRange(row, 0, std::max(Rows(), 1) - 1);
}

void CSavedGameIo::CheckCells(const CellRect& r) const {
    // Right and bottom lie one past the last cell, so they may equal the floor size: on 20
    // columns, 18 to 20 passes and covers columns 18 and 19. An empty rectangle passes too.
    CheckRange(r.left, 0, Columns());
    CheckRange(r.right, r.left, Columns());
    CheckRange(r.top, 0, Rows());
    CheckRange(r.bottom, r.top, Rows());
}

void CSavedGameIo::CheckNearCell(std::int32_t col, std::int32_t row) const {
    CheckRange(col, -1, Columns());
    CheckRange(row, -1, Rows());
}

int CSavedGameIo::FindSheet(const CString& name) const {
    CPatternRegistry* patterns = m_game.Context().patterns;
    int first = 0;
    if (!patterns || patterns->GetPattern(name, &first) <= 0)
        throw CArchiveException(CArchiveException::generic);
    return first;
}

// A value that is not a number would turn into an undefined integer later.
void CStoreIo::Double(double& v) {
    if (!std::isfinite(v))
        throw CArchiveException(CArchiveException::generic);
    m_ar << v;
}

void CLoadIo::Double(double& v) {
    m_ar >> v;
    if (!std::isfinite(v))
        throw CArchiveException(CArchiveException::generic);
}

int CStoreIo::Count(std::size_t n, std::size_t) {
    // The file's count is a signed 32-bit number; a larger size would be cut by the cast below.
    if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw CArchiveException(CArchiveException::generic);
    m_ar.WriteCount(static_cast<int>(n));
    return static_cast<int>(n);
}

int CLoadIo::Count(std::size_t, std::size_t minSize) {
    return m_ar.ReadCount(minSize);
}
