// Floor items: what an item file says, where the access cell and the
// register's customer point lie, turning, the depth key and the place on
// screen, pixel-exact hits, the kitchen's cooks and the objects re-drawn in
// front of an item.
#include "data/TextFunctions.h"
#include "sim/InteriorItem.h"
#include "sim/KitchenItem.h"
#include "sim/RegisterItem.h"
#include "sim/ToiletItem.h"
#include "tests/sim/FloorFixtures.h"

#include <algorithm>

namespace {

// Builds the lines of a small item file. The position line goes inside the [image] section, before
// its [end], and an empty string leaves it out, which is how the default access cell is reached.
// "*COOL" is in capitals on purpose: the value must arrive although the other keys are in lower
// case.
std::vector<std::string> ItemFile(const std::string& positionLine) {
    std::vector<std::string> lines{"; a test item", "[class]", "interior", "[end]", "[image]", "deco.dar"};
    if (!positionLine.empty())
        lines.push_back(positionLine);
    lines.insert(lines.end(),
                 {"[end]", "[setting]", "*grade 12", "*COOL 7", "*clean 3", "*comf 9", "*price 5", "[end]"});
    return lines;
}

// One position line with the access cell and side code expected for it. The codes run clockwise: 0
// right, 1 bottom, 2 left, 3 top.
struct AccessCase {
    const char* position; // the *position line, or empty for none
    int col;
    int row;
    int side;
};

class AccessCell : public FloorTest, public ::testing::WithParamInterface<AccessCase> {};

// An item on columns 4..6 and rows 5..6.
TEST_P(AccessCell, LiesOnTheSideTheFileNames) {
    const AccessCase& c = GetParam();
    CInteriorItem item;
    item.SetSite(m_floor.get());
    // The right and bottom arguments are exclusive, so 4, 5, 7, 7 means columns 4..6 and rows
    // 5..6. The access cell lies just outside that block, and the number in the file counts from 1
    // along the side: "top 2" gives column 4 + 2 - 1 = 5 and row 5 - 1 = 4.
    ASSERT_EQ(item.LoadFile(WriteItem("deco.itm", ItemFile(c.position)), 4, 5, 7, 7, 0), 1);
    EXPECT_EQ(item.m_accessCol, c.col);
    EXPECT_EQ(item.m_accessRow, c.row);
    EXPECT_EQ(item.m_accessSide, c.side);
    // An unknown side word or a line that is too short falls back to a default silently; no
    // message may be shown for it.
    EXPECT_EQ(m_messages.Count(), 0u);
}

// The two fallbacks differ. A wrong side word still uses its number, so "sideways 2" is the second
// cell of the bottom side (5, 7), while a line without a number is ignored and leaves the first
// cell on the right (7, 5).
INSTANTIATE_TEST_SUITE_P(
    EveryPosition, AccessCell,
    ::testing::Values(AccessCase{"", 7, 5, 0},                     // none: right of the top row
                      AccessCase{"*position top 2", 5, 4, 3},      //
                      AccessCase{"*position left 2", 3, 6, 2},     //
                      AccessCase{"*position right 2", 7, 6, 0},    //
                      AccessCase{"*position bottom 3", 6, 7, 1},   //
                      AccessCase{"*POSITION top 2", 5, 4, 3},      // the key is lower-cased
                      AccessCase{"*position Left 1", 4, 7, 1},     // the side word is not: bottom
                      AccessCase{"*position sideways 2", 5, 7, 1}, // any other word: bottom
                      AccessCase{"*position top", 7, 5, 0}));      // two words do not count

// No site is set here, so loading must also succeed for an item that stands on no floor.
TEST_F(FloorTest, SettingValuesAndSheetNameAreRead) {
    CInteriorItem item;
    ASSERT_EQ(item.LoadFile(WriteItem("deco.itm", ItemFile("")), 0, 0, 1, 1, 0), 1);
    EXPECT_EQ(item.m_grade, 12);
    EXPECT_EQ(item.m_cool, 7);
    EXPECT_EQ(item.m_clean, 3);
    EXPECT_EQ(item.m_comf, 9);
    EXPECT_EQ(item.m_sheetName, "deco.dar");
    EXPECT_EQ(item.m_daysInUse, 0);
    EXPECT_EQ(item.m_inOrder, 1);
}

// The call asks for direction 1 and cell (1, 1), but a failed load must take over neither: the
// direction stays 0 and the cell stays free. A caller can therefore drop the item without having
// to release cells.
TEST_F(FloorTest, AFileThatCannotBeOpenedLeavesTheDefaults) {
    CInteriorItem item;
    item.SetSite(m_floor.get());
    EXPECT_EQ(item.LoadFile(m_folder.Game("missing.itm"), 1, 1, 2, 2, 1), 0);
    ASSERT_EQ(m_messages.Count(), 1u);
    // The style also carries button bits, so the icon bits are masked out before comparing.
    EXPECT_EQ(m_messages.Requests()[0].style & MB_ICONMASK, MB_ICONSTOP);
    EXPECT_EQ(item.m_sideWord, "right");
    EXPECT_EQ(item.m_direction, 0);
    EXPECT_EQ(m_floor->IsCellFree(1, 1), 1);
}

// The side word before and after turning, and the picture expected for the direction.
struct TurnCase {
    const char* word;
    int direction;
    const char* turned;
    int picture; // offset from the sheet base
};

class QuarterTurn : public FloorTest, public ::testing::WithParamInterface<TurnCase> {};

// Each quarter turn moves the word one step clockwise: left, top, right, bottom, left. The
// pictures run the other way round, at offset (4 - direction) % 4, so direction 1 shows base + 3
// and direction 3 shows base + 1.
TEST_P(QuarterTurn, TurnsTheSideWordAndShowsTheDirectionsPicture) {
    const TurnCase& c = GetParam();
    CInteriorItem item;
    item.m_sheetBase = 200;
    item.m_sideWord = c.word;
    item.SetDirection(c.direction);
    EXPECT_EQ(item.m_sideWord, c.turned);
    EXPECT_EQ(item.m_direction, c.direction);
    EXPECT_EQ(item.m_draw.pattern, 200 + c.picture);
}

// "Left" with a capital matches none of the four words and is treated as bottom, so a quarter turn
// makes it "left", just as for "bottom". Direction 0 on a fresh item is no turn at all and keeps
// the word.
INSTANTIATE_TEST_SUITE_P(Words, QuarterTurn,
                         ::testing::Values(TurnCase{"left", 1, "top", 3}, TurnCase{"top", 1, "right", 3},
                                           TurnCase{"right", 1, "bottom", 3},
                                           TurnCase{"bottom", 1, "left", 3},
                                           TurnCase{"Left", 1, "left", 3}, // counts as bottom
                                           TurnCase{"top", 2, "bottom", 2}, TurnCase{"top", 3, "left", 1},
                                           TurnCase{"top", 0, "top", 0}));

// SetDirection takes a target, not an amount. The word is turned by the difference from the
// present direction, modulo four: from 1 to 0 is (0 - 1 + 4) % 4 = 3 quarters, right to bottom to
// left to top. Turning by the new direction alone would leave the word at "right".
TEST_F(FloorTest, TurningBackGoesOnRoundTheFullCircle) {
    CInteriorItem item;
    item.m_sideWord = "top";
    item.SetDirection(1);
    EXPECT_EQ(item.m_sideWord, "right");
    item.SetDirection(0); // three more quarters
    EXPECT_EQ(item.m_sideWord, "top");
    EXPECT_EQ(item.m_direction, 0);
}

// A new item starts with "right", so direction 2 makes it "left" and shows 200 + 2. The bad values
// must be refused before the word, the direction or the picture is touched, or the three would no
// longer agree.
TEST_F(FloorTest, ADirectionOutsideTheFourChangesNothing) {
    CInteriorItem item;
    item.m_sheetBase = 200;
    item.SetDirection(2);
    for (int bad : {-1, 4, 1000}) {
        item.SetDirection(bad);
        EXPECT_EQ(item.m_direction, 2);
        EXPECT_EQ(item.m_draw.pattern, 202);
        EXPECT_EQ(item.m_sideWord, "left");
    }
}

// The depth key is column * 100 + row of the last covered cell, here 3 * 100 + 2. The picture is
// 10 wide and 20 high and stands with its bottom centre on the cells: (280 + 358) / 2 = 319 less
// half the width, and 160 less the full height.
TEST_F(FloorTest, OccupyTakesTheCellsAndStandsOnTheirBottomCentre) {
    Picture(200, 10, 20, 5);
    CInteriorItem item;
    item.SetSite(m_floor.get());
    item.m_sheetBase = 200;
    item.Place(2, 1, 4, 3, 0);
    // The key of the last cell, (3, 2).
    EXPECT_EQ(item.m_depthKey, 302);
    EXPECT_EQ(item.GetDepthKey(), 302);
    // The cells' union is x 280..358, y 102..160.
    EXPECT_EQ(item.m_draw.x, 319 - 5);
    EXPECT_EQ(item.m_draw.y, 160 - 20);
    // The loop runs one cell beyond the block on every side, so it also catches an item that takes
    // its exclusive right column or bottom row.
    for (int col = 1; col <= 4; ++col)
        for (int row = 0; row <= 3; ++row)
            EXPECT_EQ(m_floor->IsCellFree(col, row), (col >= 2 && col < 4 && row >= 1 && row < 3) ? 0 : 1)
                << col << "," << row;
}

// The block reaches from (-3, -3) to (0, 0). Cells off the floor must be left out of the union, or
// they would pull the centre away from (280 + 320) / 2 = 300.
TEST_F(FloorTest, CellsOffTheFloorAddNothingToThePlace) {
    Picture(200, 10, 20, 5);
    CInteriorItem item;
    item.SetSite(m_floor.get());
    item.m_sheetBase = 200;
    // Only (0, 0) is on the floor: x 280..320, y 60..90.
    item.Place(-3, -3, 1, 1, 0);
    EXPECT_EQ(item.m_draw.x, 300 - 5);
    EXPECT_EQ(item.m_draw.y, 90 - 20);
    EXPECT_EQ(m_floor->IsCellFree(0, 0), 0);
}

TEST_F(FloorTest, HitTestIsPixelExact) {
    // Transparent colour 0 in the middle column.
    KanvoSurfaceDesc d;
    // The picture is 3 wide and 2 high. Its pixels are written through the descriptor while the
    // pattern is still locked, that is before PatUnlock.
    ASSERT_EQ(PatAlloc2(&d, 200, 3, 2, nullptr, 7, 0), 200);
    *d.Pixel(1, 0) = 0;
    *d.Pixel(1, 1) = 0;
    PatUnlock(&d, 200);
    CInteriorItem item;
    item.SetPattern(200);
    // At (50, 40) the picture covers x 50..52 and y 40..41, so 53 and 42 are the first coordinates
    // outside.
    item.SetPos(50, 40);
    EXPECT_EQ(item.HitTest(50, 40), 1);
    EXPECT_EQ(item.HitTest(52, 41), 1);
    EXPECT_EQ(item.HitTest(51, 40), 0); // transparent
    EXPECT_EQ(item.HitTest(53, 40), 0); // right edge is outside
    EXPECT_EQ(item.HitTest(50, 42), 0);
    EXPECT_EQ(item.HitTest(49, 40), 0);
    // A hidden item cannot be hit even on a solid pixel, here the one that counted as a hit above.
    item.m_visible = 0;
    EXPECT_EQ(item.HitTest(50, 40), 0);
}

// The register's side word with the customer cell expected for it.
struct CustomerCase {
    const char* word;
    int col;
    int row;
};

class CustomerPoint : public FloorTest, public ::testing::WithParamInterface<CustomerCase> {};

// A 2 x 1 register on columns 3..4 of row 2, with the access cell second
// along its side; the customer stands across from the waiter.
TEST_P(CustomerPoint, LiesAcrossTheRegister) {
    const CustomerCase& c = GetParam();
    CRegisterItem reg;
    reg.m_sideWord = c.word;
    // The side word and count are set by hand, so Place works them out without an item file. The
    // count starts at 0 here, unlike the number in a file, so 1 means the second cell.
    reg.m_sideCount = 1;
    reg.Place(3, 2, 5, 3, 0);
    EXPECT_EQ(reg.m_customerCol, c.col);
    EXPECT_EQ(reg.m_customerRow, c.row);
}

// For "top" and "bottom" the customer stands at column 3, the register's first, although the
// access cell is the second along. The point is not simply the access cell mirrored.
INSTANTIATE_TEST_SUITE_P(EverySide, CustomerPoint,
                         ::testing::Values(CustomerCase{"left", 5, 2}, CustomerCase{"right", 2, 2},
                                           CustomerCase{"top", 3, 3}, CustomerCase{"bottom", 3, 1}));

// The customer point is derived from the side word and the cells, so every Place has to work it
// out again. Otherwise guests would still go to the register's old place.
TEST_F(FloorTest, ARegisterMovedOrTurnedGetsANewCustomerPoint) {
    CRegisterItem reg;
    reg.SetSite(m_floor.get());
    const CString path = WriteItem("reg.itm", {"[image]", "reg.dar", "*position left 1", "[end]"});
    ASSERT_EQ(reg.LoadFile(path, 3, 2, 4, 3, 0), 1);
    EXPECT_EQ(reg.m_accessCol, 2);
    EXPECT_EQ(reg.m_customerCol, 4);
    EXPECT_EQ(reg.m_customerRow, 2);

    reg.Place(6, 5, 7, 6, 0);
    EXPECT_EQ(reg.m_customerCol, 7);
    EXPECT_EQ(reg.m_customerRow, 5);

    // A quarter turn makes "left" "top": the customer stands below it.
    reg.Place(6, 5, 7, 6, 1);
    // The access cell goes to row 5 - 1 = 4 and the customer to row 6, the exclusive bottom edge.
    EXPECT_EQ(reg.m_sideWord, "top");
    EXPECT_EQ(reg.m_accessRow, 4);
    EXPECT_EQ(reg.m_customerCol, 6);
    EXPECT_EQ(reg.m_customerRow, 6);
}

// ---- The kitchen ---------------------------------------------------------

class KitchenTest : public FloorTest {
protected:
    // Kitchen and host point at each other. The clock starts well above zero so that a default
    // pose is already due, and the fixed seed makes the random poses repeatable.
    KitchenTest() {
        m_kitchen.SetSite(m_floor.get());
        m_kitchen.SetHost(&m_host);
        m_host.kitchen = &m_kitchen;
        m_host.now = 100000;
        SeedRandomWith(7);
    }
    // Declared before the kitchen, so it is destroyed after it; the kitchen keeps being given a
    // valid host for its whole life.
    CTestFloorHost m_host;
    CKitchenItem m_kitchen;
};

// The inner cells leave out a border of one cell all round. Columns 1..2 shrink to an empty range
// starting at 2, rows 1..5 to 2..4. A width of zero must still give a usable column, the inner
// left one.
TEST_F(KitchenTest, ANarrowKitchenPutsEveryCookOnItsInnerLeftColumn) {
    m_kitchen.Place(1, 1, 3, 6, 0); // two wide, five deep
    const CellRect inner = m_kitchen.GetInnerCells();
    EXPECT_EQ(inner.right - inner.left, 0);
    EXPECT_EQ(inner.bottom - inner.top, 3);
    m_host.cooks.assign(1, CookPose{});
    m_host.orders.assign(1, 2);
    for (int frame = 0; frame < 20; ++frame) {
        // Two orders give a pose of about 80 * (25 - 2) = 1840 ms, so a step of 5000 makes a new
        // one due in each frame.
        m_host.now += 5000;
        m_kitchen.UpdateCookPoses();
        const CookPose& pose = m_host.cooks[0];
        EXPECT_EQ(pose.col, 2);
        EXPECT_GE(pose.row, 2);
        EXPECT_LT(pose.row, 5);
    }
}

// With five orders a pose lasts 80 * (25 - 5) = 1600 ms. The kitchen covers columns 0..4 and rows
// 0..3, so cooks stay on columns 1..3 and rows 1..2.
TEST_F(KitchenTest, BusyPosesLastLessTheMoreOrdersWait) {
    m_kitchen.Place(0, 0, 5, 4, 0);
    m_host.cooks.assign(1, CookPose{});
    m_host.orders.assign(1, 5);
    m_kitchen.UpdateCookPoses();
    CookPose pose = m_host.cooks[0];
    EXPECT_GE(pose.pose, CKitchenItem::kBusyPose);
    EXPECT_LT(pose.pose, CKitchenItem::kBusyPose + CKitchenItem::kBusyPoses);
    EXPECT_GE(pose.col, 1);
    EXPECT_LT(pose.col, 4);
    EXPECT_GE(pose.row, 1);
    EXPECT_LT(pose.row, 3);
    EXPECT_EQ(pose.timer, 100000u + 80u * 20u);

    // Not yet due, also on the due time itself; after it, a new pose.
    const int writes = m_host.poseWrites;
    m_host.now = pose.timer;
    m_kitchen.UpdateCookPoses();
    EXPECT_EQ(m_host.poseWrites, writes);
    m_host.now = pose.timer + 1;
    m_kitchen.UpdateCookPoses();
    EXPECT_EQ(m_host.poseWrites, writes + 1);
    EXPECT_EQ(m_host.cooks[0].timer, pose.timer + 1 + 1600u);
}

// 26 and 40 orders would make the wait of 80 * (25 - orders) negative; they must act like 25. The
// clock still has to move by 1 ms a frame, because a pose is changed after its due time and not on
// it.
TEST_F(KitchenTest, From25OrdersThePoseChangesEveryFrame) {
    m_kitchen.Place(0, 0, 5, 4, 0);
    for (int orders : {25, 26, 40}) {
        SCOPED_TRACE(orders);
        m_host.cooks.assign(1, CookPose{});
        m_host.orders.assign(1, orders);
        m_host.poseWrites = 0;
        for (int frame = 0; frame < 10; ++frame) {
            ++m_host.now;
            m_kitchen.UpdateCookPoses();
        }
        EXPECT_EQ(m_host.poseWrites, 10);
    }
}

// Without orders the timer plays no part: cooks with an idle pose keep pose, cell and timer
// although the timers are long past. Pose 85 must end up in the idle range, again with its timer
// left alone.
TEST_F(KitchenTest, IdleCooksKeepAnIdlePoseAndTheirTimer) {
    m_kitchen.Place(0, 0, 5, 4, 0);
    m_host.cooks = {CookPose{80, 2, 1, 0}, CookPose{85, 3, 2, 0}, CookPose{79, 1, 1, 5}};
    m_host.orders = {0, 0, 0};
    m_kitchen.UpdateCookPoses();
    EXPECT_EQ(m_host.cooks[0], (CookPose{80, 2, 1, 0}));
    EXPECT_GE(m_host.cooks[1].pose, CKitchenItem::kIdlePose);
    EXPECT_LT(m_host.cooks[1].pose, CKitchenItem::kIdlePose + CKitchenItem::kIdlePoses);
    EXPECT_EQ(m_host.cooks[1].timer, 0u);
    EXPECT_EQ(m_host.cooks[2], (CookPose{79, 1, 1, 5}));
}

// The front part is the picture at sheet base + 4 and the cook's picture number is the pose
// itself. Each picture is filled with its own colour, so one pixel tells which layer is on top.
TEST_F(KitchenTest, CooksAreDrawnOnlyWhileOpenAndUnderTheKitchensFront) {
    Picture(300, 8, 8, 3);  // the kitchen
    Picture(304, 8, 8, 4);  // its front part
    Picture(80, 16, 16, 6); // an idle cook, larger than the kitchen
    m_kitchen.m_sheetBase = 300;
    m_kitchen.Place(0, 0, 3, 3, 0);
    m_host.cooks = {CookPose{80, 1, 1, 0}};
    m_host.orders = {0};
    CDrawSurface surface;
    const KanvoRect cell = m_floor->GetCellRect(1, 1);
    // A cook stands on the bottom centre of the cell like an item: half of the 16 pixels to the
    // left and all 16 up. This corner sticks out beyond the kitchen's 8 x 8 picture, so nothing
    // covers it.
    const int cookLeft = (cell.left + cell.right) / 2 - 8;
    const int cookTop = cell.bottom - 16;

    // The closed case has to come first, as both draws share one surface and a cook once drawn
    // would stay on it.
    m_host.open = false;
    m_kitchen.Draw(&surface);
    EXPECT_NE(PixelAt(surface, cookLeft, cookTop), 6);

    m_host.open = true;
    m_kitchen.Draw(&surface);
    EXPECT_EQ(PixelAt(surface, cookLeft, cookTop), 6);
    // The front part lies over the cook.
    EXPECT_EQ(PixelAt(surface, m_kitchen.m_draw.x, m_kitchen.m_draw.y), 4);
}

// ---- Objects in front ------------------------------------------------------

TEST_F(FloorTest, PeopleAndItemsInFrontAreDrawnAgainOverTheItem) {
    // Sprites and items write their names here when drawn. It is declared first because they refer
    // to it and it must outlive them.
    DrawLog log;
    CTestFloorHost host;
    // The decoration stands on columns 4..5, rows 2..3.
    CInteriorItem item;
    item.SetSite(m_floor.get());
    item.SetHost(&host);
    item.Place(4, 2, 6, 4, 0);
    // The item is on the list it searches, so this also covers finding itself there while drawing.
    host.decorations.push_back(&item);

    CLoggedSprite leftNeighbour(log, "waiter one column left"), rightNeighbour(log, "waiter right of it"),
        above(log, "waiter above its bottom"), far(log, "waiter far below"), hidden(log, "hidden waiter"),
        door(log, "door guest"), till(log, "register guest");
    hidden.m_visible = 0;
    // A person is drawn again when standing below the item's bottom row 3 and on columns 3..5, one
    // to the left of the item included. (3, 4) and (4, 9) qualify, as there is no limit downwards;
    // (6, 4) is too far right and (5, 3) is not below.
    host.waiters = {
        {&leftNeighbour, 3, 4}, {&rightNeighbour, 6, 4}, {&above, 5, 3}, {&far, 4, 9}, {&hidden, 4, 4}};
    host.doorGuest = {&door, 5, 5};
    host.registerGuest = {&till, 7, 5};

    CLoggedItem<CInteriorItem> low(log, "decoration below, right edge inside");
    // Its depth key is 404, less than the item's 503, so it would have been drawn earlier and now
    // be covered. The item below with key 504 is drawn later in any case and needs no second draw.
    low.Place(4, 4, 5, 5, 0);
    CLoggedItem<CInteriorItem> wide(log, "decoration below, right edge outside");
    wide.Place(6, 4, 7, 5, 0);
    CLoggedItem<CInteriorItem> later(log, "decoration below, drawn after it anyway");
    later.Place(5, 4, 6, 5, 0); // depth 504 against 503
    CLoggedItem<CToiletItem> toilet(log, "toilet");
    toilet.Place(3, 5, 5, 7, 0);
    // The toilet's record holds its own copy of the cells, filled in by hand here to match Place.
    toilet.m_record.cells = CellRect{3, 5, 5, 7};
    host.decorations.push_back(&low);
    host.decorations.push_back(&wide);
    host.decorations.push_back(&later);
    host.toilet = &toilet;

    CDrawSurface surface;
    item.Draw(&surface);
    // Sorted because the test is about which objects are drawn, not in what order; the expected
    // list is alphabetical for the same reason.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (DrawLog{"decoration below, right edge inside", "door guest", "toilet", "waiter far below",
                            "waiter one column left"}));

    // Without the game nothing else is drawn.
    log.clear();
    item.SetHost(nullptr);
    item.Draw(&surface);
    EXPECT_TRUE(log.empty());
}

} // namespace
