/*
 * Draws the kitchen in layers: its back picture, the cooks, then its front part, so that the
 * counter covers them. The poses live in the host; each frame UpdateCookPoses reads them, renews
 * those that are due and writes them back before Draw shows them.
 */
#include "sim/KitchenItem.h"

#include "data/TextFunctions.h"
#include "gfx/DrawSurface.h"
#include "sim/FloorHost.h"

#include <cstdint>

CKitchenItem::CKitchenItem() = default;

CKitchenItem::~CKitchenItem() = default;

// Cells {2, 2, 5, 5} shrink to {3, 3, 4, 4}, a single cell.
CellRect CKitchenItem::GetInnerCells() const {
    return CellRect{ClampedSum(m_cells.left, 1), ClampedSum(m_cells.top, 1), ClampedSum(m_cells.right, -1),
                    ClampedSum(m_cells.bottom, -1)};
}

void CKitchenItem::UpdateCookPoses() {
    if (!m_host)
        return;
    CFloorHost& host = *m_host;
    const std::uint32_t now = host.NowMs();
    const CellRect inner = GetInnerCells();
    // Random(n) gives 0 for n <= 0: a narrow kitchen puts every cook on its
    // inner left column (or top row).
    auto randomCell = [&inner](CookPose& pose) {
        pose.col =
            ClampedSum(inner.left, Random(ClampedSum(inner.right, -static_cast<long long>(inner.left))));
        pose.row =
            ClampedSum(inner.top, Random(ClampedSum(inner.bottom, -static_cast<long long>(inner.top))));
    };
    for (int i = 0; i < host.GetCookCount(); ++i) {
        CookPose pose = host.GetCookPose(i);
        // A timer of 0 counts as run out, so such a cook is handled at once.
        if (pose.timer != 0 && now <= pose.timer)
            continue;
        const int orders = host.GetCookOrderCount(i);
        if (orders > 0) {
            pose.pose = kBusyPose + Random(kBusyPoses);
            randomCell(pose);
            // Past 25 orders the time lies behind us: a new pose every frame.
            const long long delay =
                static_cast<long long>(kPoseStepMs) * (kPoseOrders - static_cast<long long>(orders));
            // Ten orders give 80 * (25 - 10) = 1200 ms until the next pose.
            pose.timer = now + static_cast<std::uint32_t>(delay);
        } else if (pose.pose < kIdlePose || pose.pose >= kIdlePose + kIdlePoses) {
            // Only a cook not yet in an idle pose gets one; after that he keeps pose and cell
            // until orders arrive.
            pose.pose = kIdlePose + Random(kIdlePoses);
            randomCell(pose);
        }
        host.SetCookPose(i, pose);
    }
}

void CKitchenItem::Draw(CDrawSurface* surface) {
    CSprite::Draw(surface);
    if (m_host) {
        // Poses move on even while the shop is closed and no cook is drawn.
        UpdateCookPoses();
        if (m_host->IsShopOpen())
            for (int i = 0; i < m_host->GetCookCount(); ++i) {
                const CookPose pose = m_host->GetCookPose(i);
                CSprite cook;
                cook.m_draw.pattern = pose.pose;
                PlaceBottomCentred(cook, CellOnScreen(pose.col, pose.row));
                cook.Draw(surface);
            }
    }
    CSprite front;
    front.m_draw = m_draw;
    front.m_draw.pattern = m_draw.pattern + kFrontPictures;
    front.Draw(surface);
    DrawFrontObjects(surface);
}
