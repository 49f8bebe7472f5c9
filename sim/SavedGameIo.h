#pragma once
// The two directions of the saved game. Every block of the file is one visit
// function over an Io: storing writes each value as it is visited, loading
// reads it into the same member in the same place, so the writer and the
// reader cannot drift apart.
//
// Both directions check the values the game later uses as an index or a
// count (directions, states, cells, ...): loading refuses a file that holds
// one out of range, and storing refuses to write a file that could not be
// loaded again. Either way the archive exception is raised.
#include "fw/Archive.h"
#include "fw/CString.h"
#include "fw/FileException.h"
#include "fw/GameTime.h"
#include "sim/GameRecords.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class CCook;
class CGame;
class CTableItem;
class CVisitorGroup;
class CWaiter;

// References between saved objects are names. Loading looks each name up
// among the objects of the game read so far; storing turns a person's
// character file back into the name the file carries.
class CSavedGameResolver {
public:
    explicit CSavedGameResolver(const CGame& game) : m_game(game) {}

    // The first of each, in list order, whose name is exactly the text; null
    // for none.
    CWaiter* FindWaiterByName(const CString& name) const;
    CCook* FindCookByName(const CString& name) const;
    CTableItem* FindTableByName(const CString& name) const;
    CVisitorGroup* DoorGroup() const;
    CVisitorGroup* RegisterGroup() const;

    // The name of the waiter or cook with that character file; empty when
    // nobody on the payroll has it.
    CString WaiterName(const CString& file) const;
    CString CookName(const CString& file) const;

private:
    const CGame& m_game;
};

class CSavedGameIo {
public:
    CSavedGameIo(CArchive& ar, CGame& game);

    CArchive& Archive() { return m_ar; }
    CGame& Game() { return m_game; }
    const CSavedGameResolver& Names() const { return m_names; }
    // The floor of the game's site (0 x 0 without one).
    int Columns() const;
    int Rows() const;

    // Refuses a value outside lo..hi.
    static void CheckRange(std::int64_t v, std::int64_t lo, std::int64_t hi);
    // A cell a person or a waiter's standby stands on: on the floor, or the
    // (0, 0) every person starts with.
    void CheckCell(std::int32_t col, std::int32_t row) const;
    // A rectangle of floor cells inside the floor.
    void CheckCells(const CellRect& r) const;
    // A cell next to the floor or on it (an item's access cell may lie just
    // outside the floor).
    void CheckNearCell(std::int32_t col, std::int32_t row) const;
    // The first pattern of a picture sheet, found again by its name in the
    // game's pattern registry; a sheet that cannot be had fails the load.
    int FindSheet(const CString& name) const;

protected:
    CArchive& m_ar;
    CGame& m_game;
    CSavedGameResolver m_names;
};

class CStoreIo : public CSavedGameIo {
public:
    static constexpr bool kLoading = false;
    using CSavedGameIo::CSavedGameIo;

    void Int(std::int32_t& v) { m_ar << v; }
    void Int(std::int32_t& v, std::int32_t lo, std::int32_t hi) {
        CheckRange(v, lo, hi);
        m_ar << v;
    }
    void Double(double& v);
    void Str(CString& s) { m_ar << s; }
    void Time(CTime& t) { m_ar << t; }
    // A value that only means something in the running program: 0 goes into
    // the file, and loading reads the file's value into the member.
    template <class T> void Restarted(T&) { m_ar << std::int32_t{0}; }
    // A list's count; loading gives the count read (at least minSize bytes
    // per element must be left), storing writes the given one.
    int Count(std::size_t n, std::size_t minSize);
};

class CLoadIo : public CSavedGameIo {
public:
    static constexpr bool kLoading = true;
    using CSavedGameIo::CSavedGameIo;

    void Int(std::int32_t& v) { m_ar >> v; }
    void Int(std::int32_t& v, std::int32_t lo, std::int32_t hi) {
        m_ar >> v;
        CheckRange(v, lo, hi);
    }
    void Double(double& v);
    void Str(CString& s) { m_ar >> s; }
    void Time(CTime& t) { m_ar >> t; }
    template <class T> void Restarted(T& member) {
        std::int32_t v = 0;
        m_ar >> v;
        member = static_cast<T>(v);
    }
    int Count(std::size_t n, std::size_t minSize);
};

// A point: x (or column), then y (or row); a rectangle: left, top, right,
// bottom.
template <class Io> void VisitPoint(Io& io, std::int32_t& x, std::int32_t& y) {
    io.Int(x);
    io.Int(y);
}

template <class Io> void VisitRect(Io& io, CellRect& r) {
    io.Int(r.left);
    io.Int(r.top);
    io.Int(r.right);
    io.Int(r.bottom);
}

// A list of plain values: count, then each element; loading empties the
// list first and appends in order.
template <class Io, class T, class Visit>
void VisitList(Io& io, std::vector<T>& list, std::size_t minSize, Visit&& each) {
    const int n = io.Count(list.size(), minSize);
    if constexpr (Io::kLoading) {
        list.clear();
        for (int i = 0; i < n; ++i) {
            T item{};
            each(item);
            list.push_back(std::move(item));
        }
    } else {
        for (T& item : list)
            each(item);
    }
}
