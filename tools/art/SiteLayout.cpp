#include "tools/art/SiteLayout.h"

#include <cstdlib>

namespace art {

namespace {

// The rise of an edge over u pixels along it (0..19 gives 0..14).
int Rise(int u) {
    return (u * kStepY * 2 + kStepX) / (kStepX * 2);
}

} // namespace

int SiteLayout::DoorCellLeft() const {
    return CellLeft(baseX, doorCol, rows - 1);
}
int SiteLayout::DoorCellTop() const {
    return CellTop(baseY, doorCol, rows - 1);
}

// The door area is the stretch of pavement in front of the doorway, as deep
// as the walkers' band, so every passer-by crosses it on the way past.
void SiteLayout::DoorRect(int* left, int* top, int* right, int* bottom) const {
    const int ex = DoorCellLeft() + 10;
    *left = ex - 14;
    *right = ex + 14;
    *top = streetTop + 3 * (ex - 14) / 4 - 4;
    *bottom = streetBottom + 3 * (ex + 14) / 4 + 4;
}

// The head of the line stands just up the street from the door; the line
// grows along the pavement away from the door.
void SiteLayout::WaitingPoint(int* x, int* y) const {
    const int ex = DoorCellLeft() + 10;
    *x = ex - 34;
    *y = (streetTop + streetBottom) / 2 + 3 * (ex - 34) / 4;
}

// Walkers from the bottom edge go up the same band the left-edge ones come
// down: a line y = k + 3x/4 meets the bottom edge at x = (480 - k) * 4 / 3.
void SiteLayout::BottomSpan(int* from, int* to) const {
    *from = (kScreenHeight - streetBottom) * 4 / 3;
    *to = (kScreenHeight - streetTop) * 4 / 3;
}

bool SiteLayout::IsBlocked(int col, int row) const {
    for (const CellPos& c : blocked)
        if (c.col == col && c.row == row)
            return true;
    return false;
}

const std::vector<SiteLayout>& Sites() {
    static const std::vector<SiteLayout> sites = {
        {"station", 0, 372, 96, 12, 10, 5, {{11, 0}, {11, 1}}, 125, 165, {{520, 478}, {606, 452}}, 0},
        {"market", 0, 360, 120, 10, 9, 4, {{4, 4}, {5, 4}}, 130, 168, {{500, 472}, {596, 430}}, 1},
        {"harbour",
         1,
         360,
         86,
         14,
         12,
         6,
         {{13, 0}, {13, 1}, {6, 5}, {7, 5}},
         178,
         212,
         {{540, 478}, {616, 440}},
         2},
    };
    return sites;
}

bool InCellDiamond(int x, int y) {
    if (x < 1 || x > kCellWidth - 1)
        return false;
    const int r = x <= kCellWidth / 2 ? Rise(x - 1) : kStepY - Rise(x - kCellWidth / 2);
    return y >= kStepY - r && y <= kStepY + r;
}

int EdgeRise(WallEdge edge, int u) {
    switch (edge) {
    case WallEdge::BackLeft:
    case WallEdge::FrontRight:
        return kStepY - Rise(u);
    case WallEdge::BackRight:
    case WallEdge::FrontLeft:
        return Rise(u);
    }
    return 0;
}

Canvas ShearSegment(const Canvas& texture, WallEdge edge) {
    Canvas out(kSegmentWidth, texture.Height() + kStepY, kKey);
    for (int u = 0; u < kSegmentWidth && u < texture.Width(); ++u)
        for (int k = 0; k < texture.Height(); ++k)
            out.Set(u, EdgeRise(edge, u) + k, texture.Get(u, k));
    return out;
}

void SegmentOrigin(WallEdge edge, int height, int left, int top, int* x, int* y) {
    switch (edge) {
    case WallEdge::BackLeft:
        *x = left + 1;
        *y = top - height;
        break;
    case WallEdge::BackRight:
        *x = left + kCellWidth / 2;
        *y = top - height;
        break;
    case WallEdge::FrontLeft:
        *x = left + 1;
        *y = top + kStepY - height;
        break;
    case WallEdge::FrontRight:
        *x = left + kCellWidth / 2;
        *y = top + kStepY - height;
        break;
    }
}

} // namespace art
