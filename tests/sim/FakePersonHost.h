#pragma once
// A floor for people to walk on without a site: a walk grid, cell rectangles
// laid out the way the site lays them out, a millisecond clock the test
// moves by hand and a sheet catalogue that hands out fixed first slots.
#include "data/WalkGrid.h"
#include "sim/PersonHost.h"

#include <map>
#include <string>
#include <vector>

class CFakePersonHost : public CPersonHost {
public:
    CFakePersonHost(int cols, int rows) { grid.Allocate(cols, rows); }

    std::uint32_t PersonMilliseconds() const override { return now; }
    const CWalkGrid* PersonWalkGrid() const override { return hasFloor ? &grid : nullptr; }
    // As the site builds them: one column step goes right and down by
    // (w/2 - 1, h/2 - 1), one row step left and down.
    KanvoRect PersonCellRect(int col, int row) const override {
        if (col < 0 || row < 0 || col >= grid.GetColumnCount() || row >= grid.GetRowCount())
            return {};
        const int d = cellWidth / 2;
        const int e = cellHeight / 2;
        KanvoRect r;
        r.left = baseX - d + (col - row) * (d - 1);
        r.top = baseY + (col + row) * (e - 1);
        r.right = r.left + cellWidth;
        r.bottom = r.top + cellHeight;
        return r;
    }
    int PersonCellWidth() const override { return cellWidth; }
    int PersonCellHeight() const override { return cellHeight; }
    bool PersonSiteHasGame() const override { return hasGame; }
    int PersonGetPattern(const CString& name, int* first) override {
        asked.emplace_back(name.c_str());
        const auto it = sheets.find(name.c_str());
        *first = it == sheets.end() ? missingFirst : it->second;
        return it == sheets.end() ? 0 : 12;
    }

    // The centre of a cell, where SetCell puts the feet.
    int CentreX(int col, int row) const {
        const KanvoRect r = PersonCellRect(col, row);
        return r.left + (r.right - r.left) / 2;
    }
    int CentreY(int col, int row) const {
        const KanvoRect r = PersonCellRect(col, row);
        return r.top + (r.bottom - r.top) / 2;
    }

    std::uint32_t now = 1000;
    CWalkGrid grid;
    bool hasFloor = true;
    int cellWidth = 32;
    int cellHeight = 16;
    int baseX = 320;
    int baseY = 100;
    bool hasGame = true;
    std::map<std::string, int> sheets;
    int missingFirst = 3000;
    std::vector<std::string> asked;
};
