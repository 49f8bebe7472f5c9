#pragma once
// The floor geometry every site of the sample world shares, and the three
// sites themselves, for the generators that draw them (backgrounds, layer
// sheets) and for the content check that compares the screen layouts with
// what was drawn.
//
// Cells are 40 x 30 pixels. One column step moves (19, 14) on screen, one row
// step (-19, 14), so neighbouring cell boxes overlap by a pixel and the
// diamonds inside them tile without gaps: the diamond of the cell box at
// (l, t) has its corners at (l + 20, t), (l + 39, t + 14), (l + 20, t + 28)
// and (l + 1, t + 14). The ratio 14 : 19 is close to the street's 3 : 4, so
// passers-by walk parallel to the shop front.
//
// Walls are drawn from flat textures (u along the wall, v up from the floor)
// sheared onto a cell edge; every segment picture is 20 pixels wide.
#include "tools/art/Canvas.h"

#include <string>
#include <vector>

namespace art {

inline constexpr int kCellWidth = 40;
inline constexpr int kCellHeight = 30;
inline constexpr int kStepX = kCellWidth / 2 - 1;  // 19
inline constexpr int kStepY = kCellHeight / 2 - 1; // 14
inline constexpr int kSegmentWidth = kStepX + 1;   // 20
inline constexpr int kBackWallHeight = 70;         // interior walls
inline constexpr int kFrontWallHeight = 22;        // the low street-side walls
inline constexpr int kDoorHeight = 74;             // the entrance frame
inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// The four cell edges a wall can stand on.
enum class WallEdge {
    BackLeft,   // upper-left edge of a column-0 cell (interior wall)
    BackRight,  // upper-right edge of a row-0 cell (interior wall)
    FrontLeft,  // lower-left edge of a last-row cell (street front)
    FrontRight, // lower-right edge of a last-column cell (side front)
};

struct CellPos {
    int col = 0;
    int row = 0;
};

// One site: its files, floor and street geometry.
struct SiteLayout {
    std::string key; // station, market, harbour: the stem of its files
    int grade = 0;
    int baseX = 0, baseY = 0; // *base: the top corner of the floor
    int cols = 0, rows = 0;
    int doorCol = 0; // the door cell is (doorCol, rows - 1)
    std::vector<CellPos> blocked;
    int streetTop = 0, streetBottom = 0; // *left: y at the left edge of the walkers' band
    std::vector<CellPos> treeFeet;       // screen points where the trees stand
    int theme = 0;                       // 0 station, 1 market, 2 harbour

    // Street geometry derived from the above (the layout file carries it).
    int DoorCellLeft() const;
    int DoorCellTop() const;
    void DoorRect(int* left, int* top, int* right, int* bottom) const;
    void WaitingPoint(int* x, int* y) const;
    void BottomSpan(int* from, int* to) const; // *right: x at the bottom edge
    bool IsBlocked(int col, int row) const;
};

// The three sites, in catalogue order.
const std::vector<SiteLayout>& Sites();

// The top-left corner of the cell box (col, row) for a floor whose top
// corner is at (bx, by).
inline int CellLeft(int bx, int col, int row) {
    return bx - kCellWidth / 2 + (col - row) * kStepX;
}
inline int CellTop(int by, int col, int row) {
    return by + (col + row) * kStepY;
}

// Whether (x, y) of a cell box lies on the diamond it holds.
bool InCellDiamond(int x, int y);
// Fills the diamond of the cell box at (left, top); colourAt gets box
// coordinates and returns the colour.
template <typename F> void FillCell(Canvas& canvas, int left, int top, F colourAt) {
    for (int y = 0; y < kCellHeight; ++y)
        for (int x = 0; x < kCellWidth; ++x)
            if (InCellDiamond(x, y))
                canvas.Set(left + x, top + y, colourAt(x, y));
}

// The y of the top of a wall segment's column u (0..19) inside its picture,
// before the wall's height is added: the slope of the edge.
int EdgeRise(WallEdge edge, int u);
// The sheared segment picture of a flat texture (20 wide, height + 1 tall,
// row 0 at the top of the wall); kKey elsewhere.
Canvas ShearSegment(const Canvas& texture, WallEdge edge);
// Where a segment picture of the given wall height goes on screen for the
// cell box at (left, top).
void SegmentOrigin(WallEdge edge, int height, int left, int top, int* x, int* y);

} // namespace art
