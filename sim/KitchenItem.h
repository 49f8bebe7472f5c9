#pragma once
// The kitchen. It draws the cooks at work inside it, each in a pose on a cell
// of its inner part, and then its own front part (counter, cooker) over
// them. Busy cooks change pose the faster the more orders wait; idle ones
// stand about.
#include "sim/FloorItem.h"

class CKitchenItem : public CFloorItem {
public:
    static constexpr const char* kKind = "kitchen";
    // Pose pictures of the start-up art.
    static constexpr int kIdlePose = 78;
    static constexpr int kIdlePoses = 4;
    static constexpr int kBusyPose = 82;
    static constexpr int kBusyPoses = 10;
    // A busy cook's pose lasts 80 ms less for every waiting order, from
    // 2000 ms with one order down to nothing at 25.
    static constexpr int kPoseStepMs = 80;
    static constexpr int kPoseOrders = 25;
    // The front part of the kitchen follows the four direction pictures.
    static constexpr int kFrontPictures = 4;

    CKitchenItem();
    ~CKitchenItem() override;

    void Draw(CDrawSurface* surface) override;

    // The kitchen's rectangle shrunk by one cell on every side: where the
    // cooks are drawn. A kitchen two cells wide has an inner width of 0.
    CellRect GetInnerCells() const;
    // Gives every cook whose pose timer has run out a new pose and cell.
    // Drawing does this each frame, paused or not, so the poses (and the
    // random numbers they draw) move on while the game is paused.
    void UpdateCookPoses();
};
