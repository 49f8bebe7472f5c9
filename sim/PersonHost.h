#pragma once
// What a person on the floor asks of the world around it: the multimedia
// clock that times its steps, the floor's cells and walking graph, the cells'
// places on the screen, whether a game is running on the site, and picture
// sheets by name. The game implements this over its site, its pattern
// registry and its context's millisecond clock; a test hands in a small fake
// with a clock it moves by hand. Every call comes under the game lock.
//
// Persons keep a pointer to their host. The host owns (through its lists)
// every person it serves and outlives them, so the pointer never dangles.
#include "fw/CString.h"
#include "gfx/KanvoSurfaceDesc.h"

#include <cstdint>

class CWalkGrid;

class CPersonHost {
public:
    virtual ~CPersonHost() = default;

    // The multimedia clock in milliseconds. It wraps at 2^32; persons only
    // ever compare it wrap-safely.
    virtual std::uint32_t PersonMilliseconds() const = 0;
    // The floor's cells and walking graph; null while no site is loaded.
    virtual const CWalkGrid* PersonWalkGrid() const = 0;
    // The screen rectangle of a cell; all zero for a cell outside the grid.
    virtual KanvoRect PersonCellRect(int col, int row) const = 0;
    // The size of one cell on the screen, in pixels.
    virtual int PersonCellWidth() const = 0;
    virtual int PersonCellHeight() const = 0;
    // Whether the site serves a game: balloons are drawn only then (the
    // chooser previews show people without them).
    virtual bool PersonSiteHasGame() const = 0;
    // A picture sheet named in a character file: the number of pictures and
    // the first slot, loading it the first time (see CPatternRegistry).
    virtual int PersonGetPattern(const CString& name, int* first) = 0;
};
