// People on the floor: reading a character file, walking cell by cell on a
// hand-moved millisecond clock, turning, balloons and clicks.
#include "sim/PersonSprite.h"

#include "fw/MessageService.h"
#include "fw/StdioFile.h"
#include "gfx/DrawSurface.h"
#include "gfx/Kanvo.h"
#include "tests/data/TempFolder.h"
#include "tests/gfx/GfxFixtures.h"
#include "tests/sim/FakePersonHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kSheet = 200;     // first picture of the test sheet
constexpr int kF = 3;           // pictures per direction
constexpr int kPersonWidth = 8; // every sheet picture
constexpr int kPersonHeight = 12;
// A four by four picture whose pixels read as 14, so it stands out from the balloon fills 2 to 9.
constexpr int kIcon = 40;

// A person that counts its arrivals and reads any "[setting]" section.
class CTestPerson : public CPersonSprite {
public:
    using CPersonSprite::CPersonSprite;
    // A walk has to report its end exactly once, whether or not it reached its target, and the
    // tests check this by the count.
    void OnArrive() override { ++arrivals; }
    // Consumes the section up to its "[end]" line and reports success with 1. The end of the file
    // stops the loop too, so a section that is never closed cannot hang it.
    int ParseSetting(CStdioFile& file) override {
        CString line;
        while (file.ReadString(line) && !(line == "[end]"))
            ++settingLines;
        return 1;
    }
    int arrivals = 0;
    int settingLines = 0;
};

// Puts a person on a five by five floor with a fake host that owns the clock, the grid and the
// sheets. Time moves only when a test changes the host's clock, so each sub-step can be checked on
// its own.
class PersonSpriteTest : public GfxTest {
protected:
    PersonSpriteTest() : m_host(5, 5), m_person(&m_host) {
        MakePattern(0, {"1"}, -1);
        // The sheet: four blocks of three pictures, each with its two top
        // corners transparent.
        std::vector<std::string> rows(kPersonHeight, std::string(kPersonWidth, '1'));
        // The dots become the transparent value 0, which gives the pixel-exact hit test something
        // to miss inside the picture's rectangle.
        rows[0] = "..1111..";
        for (int i = 0; i < 4 * kF; ++i)
            MakePattern(kSheet + i, rows, 0);
        // Balloons 28..35, each filled with 2 + its mood level.
        for (int level = 0; level <= CPersonSprite::kTopMoodLevel; ++level)
            MakePattern(CPersonSprite::kBalloonPattern + level,
                        std::vector<std::string>(10, std::string(16, static_cast<char>('2' + level))), -1);
        MakePattern(kIcon, {"eeee", "eeee", "eeee", "eeee"}, -1);
        m_host.sheets["walker.dar"] = kSheet;
        // Sheet, pictures per direction and animation are set by hand, so the walking tests do not
        // depend on reading a character file.
        m_person.m_sheetBase = kSheet;
        m_person.m_framesPerDirection = kF;
        m_person.m_animation = {0, 1, 2};
        m_person.CSprite::SetPattern(kSheet);
        // The middle of the floor, with a free neighbour in each of the four directions.
        m_person.SetCell(2, 2);
    }

    // Moves the clock on by one step delay and steps.
    void Tick() {
        // Exactly one delay, which makes the next sub-step due and no more than that one.
        m_host.now += static_cast<std::uint32_t>(m_person.m_stepDelay);
        m_person.Step();
    }
    // Steps until the walk has ended, at most limit frames.
    void WalkOut(int limit = 200) {
        // The limit keeps a walk that never ends from hanging the test run; the checks after it
        // then fail instead.
        for (int i = 0; i < limit && m_person.IsWalking(); ++i)
            Tick();
    }
    // Runs the text through a real file and hands back LoadFile's result, 1 for success and 0 for
    // failure.
    int LoadText(const std::string& text) {
        m_folder.Write("person.chr", text);
        return m_person.LoadFile(m_folder.Game("person.chr"));
    }

    // The order of these members matters: the message service and the host must exist before the
    // objects that hold pointers to them, and they are destroyed after them.
    CTempFolder m_folder;
    CRecordingMessageService m_messages;
    CScopedMessageService m_scoped{&m_messages};
    CFakePersonHost m_host;
    CTestPerson m_person;
};

// ---- Walking ------------------------------------------------------------------

TEST_F(PersonSpriteTest, AWalkToTheOwnCellEndsOnTheNextStepAndArrivesOnce) {
    // The path is empty but the person still counts as walking. The end is reported from the next
    // Step, not from inside WalkTo, so a caller sees the same sequence as for a real walk.
    m_person.WalkTo(2, 2);
    EXPECT_TRUE(m_person.IsWalking());
    EXPECT_EQ(m_person.m_pathCount, 0);
    m_person.Step(); // no clock movement needed to end a walk
    EXPECT_FALSE(m_person.IsWalking());
    EXPECT_EQ(m_person.arrivals, 1);
    // Later steps must not report the same arrival again.
    for (int i = 0; i < 3; ++i)
        Tick();
    EXPECT_EQ(m_person.arrivals, 1);
    EXPECT_EQ(m_person.GetFootX(), m_host.CentreX(2, 2));
    EXPECT_EQ(m_person.GetFootY(), m_host.CentreY(2, 2));
}

// A target without a path also ends in an arrival, with the person still on the starting cell.
// Arriving therefore does not mean that the target was reached; the cell has to be checked.
TEST_F(PersonSpriteTest, AnUnreachableWalkEndsAtOnceWhereItStarted) {
    // A wall of furniture across column 3 cuts the floor in two.
    for (int row = 0; row < 5; ++row)
        m_host.grid.SetFree(3, row, 0);
    // Needed before WalkTo so that the path search knows the wall.
    m_host.grid.Rebuild();
    m_person.WalkTo(4, 2);
    // kMaxPath stands for "no way there" as well.
    EXPECT_EQ(m_person.DistanceTo(4, 2), CPersonSprite::kMaxPath);
    m_person.Step();
    EXPECT_EQ(m_person.arrivals, 1);
    EXPECT_FALSE(m_person.IsWalking());
    EXPECT_EQ(m_person.m_col, 2);
    EXPECT_EQ(m_person.m_row, 2);
}

TEST_F(PersonSpriteTest, ASecondWalkDuringAWalkIsIgnored) {
    m_person.WalkTo(4, 2);
    const int count = m_person.m_pathCount;
    ASSERT_EQ(count, 2);
    m_person.WalkTo(0, 0);
    EXPECT_EQ(m_person.m_pathCount, count);
    // Starting the first cell step takes its code off the path, so the count falls from 2 to 1.
    // The refused walk to (0, 0) must not change that.
    Tick(); // first sub-step of the first cell step: moving now
    m_person.WalkTo(0, 0);
    EXPECT_EQ(m_person.m_pathCount, count - 1);
    WalkOut();
    EXPECT_EQ(m_person.arrivals, 1);
    EXPECT_EQ(m_person.m_col, 4);
    EXPECT_EQ(m_person.m_row, 2);
    EXPECT_EQ(m_person.GetFootX(), m_host.CentreX(4, 2));
    EXPECT_EQ(m_person.GetFootY(), m_host.CentreY(4, 2));
    // Once it has ended, a new walk is taken.
    m_person.WalkTo(4, 4);
    EXPECT_EQ(m_person.m_pathCount, 2);
}

// A cell step has as many sub-steps as there are animation values, or one if there are none. Each
// moves by the whole-number share of the half cell and the last adds the remainder. The picture
// shown is the next animation value, returning to the first at the end: {0, 1, 2} shows 1, 2, 0.
struct SubStepCase {
    int cellWidth;
    int cellHeight;
    std::vector<int> animation;
    std::vector<int> dx; // foot movement of each sub-step, walking down right
    std::vector<int> dy;
    std::vector<int> offsets; // animation offset shown after each sub-step
};

class PersonSubStepTest : public PersonSpriteTest, public ::testing::WithParamInterface<SubStepCase> {};

TEST_P(PersonSubStepTest, ACellStepIsCutIntoSubStepsThatCoverTheHalfCell) {
    const SubStepCase& c = GetParam();
    m_host.cellWidth = c.cellWidth;
    m_host.cellHeight = c.cellHeight;
    m_person.m_animation = c.animation;
    // The cell size has changed since the fixture placed the person, so the foot position has to
    // be worked out again before the walk.
    m_person.SetCell(2, 2);
    m_person.WalkTo(3, 2); // one step right: direction 2, sheet block 0
    int x = m_person.GetFootX();
    int y = m_person.GetFootY();
    for (std::size_t i = 0; i < c.dx.size(); ++i) {
        // The first sub-step is due at once; each later one a step delay
        // after the one before, and not a millisecond earlier.
        if (i > 0) {
            // One millisecond short of the delay nothing may move; the extra one added below makes
            // the step due.
            m_host.now += static_cast<std::uint32_t>(m_person.m_stepDelay - 1);
            m_person.Step();
            ASSERT_EQ(m_person.GetFootX(), x) << "sub-step " << i;
            m_host.now += 1;
        }
        m_person.Step();
        EXPECT_EQ(m_person.GetFootX() - x, c.dx[i]) << "sub-step " << i;
        EXPECT_EQ(m_person.GetFootY() - y, c.dy[i]) << "sub-step " << i;
        EXPECT_EQ(m_person.m_draw.pattern, kSheet + c.offsets[i]) << "sub-step " << i;
        // The person belongs to the new cell from the first sub-step on.
        EXPECT_EQ(m_person.m_col, 3);
        // The depth key is column x 100 + row, so 302 here. It changes together with the cell,
        // while the foot is still on its way.
        EXPECT_EQ(m_person.m_depthKey, 3 * 100 + 2);
        EXPECT_EQ(m_person.IsMoving(), i + 1 < c.dx.size()) << "sub-step " << i;
        x = m_person.GetFootX();
        y = m_person.GetFootY();
    }
    EXPECT_EQ(m_person.arrivals, 0);
    // The arrival takes a Step of its own after the last sub-step, but no further time has to pass
    // for it.
    m_person.Step();
    EXPECT_EQ(m_person.arrivals, 1);
}

// The half cell is half the size less one: 32 gives 15, 30 gives 14 and 16 gives 7. With four
// values 15 / 4 is 3, so the last sub-step is 3 + 3 = 6, and 7 / 4 is 1, so it is 1 + 3 = 4.
INSTANTIATE_TEST_SUITE_P(CellSizes, PersonSubStepTest,
                         ::testing::Values(
                             // hx = 15 in three sub-steps of 5; hy = 7: 2, 2 and the remainder 1 on top.
                             SubStepCase{32, 16, {0, 1, 2}, {5, 5, 5}, {2, 2, 3}, {1, 2, 0}},
                             // hx = 14: 4, 4, then 4 + 2.
                             SubStepCase{30, 16, {0, 1, 2}, {4, 4, 6}, {2, 2, 3}, {1, 2, 0}},
                             // A file without animation values walks the half cell in one sub-step
                             // with offset 0.
                             SubStepCase{32, 16, {}, {15}, {7}, {0}},
                             SubStepCase{32, 16, {0, 2, 0, 1}, {3, 3, 3, 6}, {1, 1, 1, 4}, {2, 0, 1, 0}}));

// The clock is an unsigned 32-bit count that starts again at 0. With a delay of 50 the next time
// is 0xFFFFFFF0 + 50, which wraps to 0x22, and the wait must still be a full 50 ms.
TEST_F(PersonSpriteTest, StepsKeepTheirPaceAcrossTheClockWrap) {
    m_host.now = 0xFFFFFFF0u;
    m_person.SetHost(&m_host);
    m_person.WalkTo(3, 2);
    m_person.Step(); // due at once
    const int x = m_person.GetFootX();
    m_host.now = 0x21u; // 49 ms later, across the wrap: not yet due
    m_person.Step();
    EXPECT_EQ(m_person.GetFootX(), x);
    m_host.now = 0x22u; // 50 ms later: due
    m_person.Step();
    EXPECT_GT(m_person.GetFootX(), x);
}

// The path is found once, so the floor may change under it. A step into a cell that is now taken
// is used up without moving, and the rest of the path is still tried from where the person stands.
TEST_F(PersonSpriteTest, ABlockedCellUsesUpItsCodeTurnsAndDoesNotMove) {
    m_person.SetCell(0, 0);
    m_person.WalkTo(2, 0); // codes: right, right
    ASSERT_EQ(m_person.m_pathCount, 2);
    // A table lands on (1, 0) after the path was found.
    m_host.grid.SetFree(1, 0, 0);
    const int x = m_person.GetFootX();
    const int y = m_person.GetFootY();
    // Kept to show that a blocked step costs no time, as the due time stays where it was.
    const std::uint32_t next = m_person.m_nextTime;
    Tick();
    EXPECT_EQ(m_person.m_pathCount, 1);
    EXPECT_EQ(m_person.m_direction, 2);
    EXPECT_EQ(m_person.m_draw.pattern, kSheet + 0 * kF); // standing, facing down right
    EXPECT_FALSE(m_person.IsMoving());
    EXPECT_EQ(m_person.m_col, 0);
    EXPECT_EQ(m_person.GetFootX(), x);
    EXPECT_EQ(m_person.GetFootY(), y);
    EXPECT_EQ(m_person.m_nextTime, next); // the next frame may step again
    // The clock has not moved since the Tick. The person is still at (0, 0), so the second "right"
    // leads to the same blocked cell and is used up too.
    m_person.Step();
    EXPECT_EQ(m_person.m_pathCount, 0);
    EXPECT_EQ(m_person.m_col, 0);
    m_person.Step();
    // The walk ends with an arrival at (0, 0), two cells short of its target.
    EXPECT_EQ(m_person.arrivals, 1);
    EXPECT_EQ(m_person.m_col, 0);
}

// One step to a neighbouring cell, with the direction number it must give, the way the foot moves
// on the screen and the block of the sheet its pictures come from.
struct DirectionCase {
    int fromCol, fromRow, toCol, toRow;
    int direction;
    int sx, sy; // signs of the foot movement
    int block;
};

class PersonDirectionTest : public PersonSpriteTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(PersonDirectionTest, EachDirectionMovesItsWayWithItsOwnPictures) {
    const DirectionCase& c = GetParam();
    m_person.SetCell(c.fromCol, c.fromRow);
    m_person.WalkTo(c.toCol, c.toRow);
    const int x = m_person.GetFootX();
    const int y = m_person.GetFootY();
    Tick();
    EXPECT_EQ(m_person.m_direction, c.direction);
    // After the first sub-step the second animation value, 1, is shown on top of the block's first
    // picture.
    EXPECT_EQ(m_person.m_draw.pattern, kSheet + c.block * kF + 1);
    EXPECT_EQ(m_person.GetFootX() - x, c.sx * 5);
    EXPECT_EQ(m_person.GetFootY() - y, c.sy * 2);
    WalkOut();
    // The sub-steps must add up to the exact centre of the new cell, or small errors would pile up
    // over a long walk.
    EXPECT_EQ(m_person.GetFootX(), m_host.CentreX(c.toCol, c.toRow));
    EXPECT_EQ(m_person.GetFootY(), m_host.CentreY(c.toCol, c.toRow));
    EXPECT_EQ(m_person.m_draw.pattern, kSheet + c.block * kF);
}

// Directions 0 to 3 lead up left, up right, down right and down left. Their sheet blocks 2, 3, 0
// and 1 are the direction plus 2, counted round at 4.
INSTANTIATE_TEST_SUITE_P(Directions, PersonDirectionTest,
                         ::testing::Values(DirectionCase{2, 2, 1, 2, 0, -1, -1, 2},
                                           DirectionCase{2, 2, 2, 1, 1, 1, -1, 3},
                                           DirectionCase{2, 2, 3, 2, 2, 1, 1, 0},
                                           DirectionCase{2, 2, 2, 3, 3, -1, 1, 1}));

// The facing is set before the walk, stays pending during it and is used up at the end, so it
// cannot turn the person again after a later walk.
TEST_F(PersonSpriteTest, ThePendingFacingIsTakenWhenTheWalkEnds) {
    // The list ends with 2, which is the direction that must still stand after the invalid 7.
    for (int d : {3, 0, 1, 2}) {
        m_person.m_pendingFacing = d;
        m_person.WalkTo(2, 2);
        m_person.Step();
        EXPECT_EQ(m_person.m_direction, d);
        EXPECT_EQ(m_person.m_pendingFacing, -1);
        EXPECT_EQ(m_person.m_draw.pattern, kSheet + CPersonSprite::DirectionBlock(d) * kF) << d;
    }
    // A facing no direction has is dropped without turning.
    m_person.m_pendingFacing = 7;
    m_person.WalkTo(2, 2);
    m_person.Step();
    EXPECT_EQ(m_person.m_direction, 2);
    EXPECT_EQ(m_person.m_pendingFacing, -1);
    EXPECT_EQ(m_person.arrivals, 5);
}

// The floor has columns and rows 0 to 4. A call with either coordinate outside is refused as a
// whole, so the person is never left with half a new position. -1 is no error but means "leave
// this one"; -2 has no such meaning.
TEST_F(PersonSpriteTest, PlacingOutsideTheFloorChangesNothing) {
    const int x = m_person.GetFootX();
    m_person.SetCell(5, 0);
    m_person.SetCell(-2, 1);
    EXPECT_EQ(m_person.m_col, 2);
    EXPECT_EQ(m_person.GetFootX(), x);
    // -1 keeps a coordinate.
    m_person.SetCell(-1, 4);
    EXPECT_EQ(m_person.m_col, 2);
    EXPECT_EQ(m_person.m_row, 4);
    EXPECT_EQ(m_person.GetFootY(), m_host.CentreY(2, 4));
    EXPECT_EQ(m_person.m_depthKey, 204);
    // Before the site has a floor there is nowhere to stand.
    CFakePersonHost empty(0, 0);
    CTestPerson loose(&empty);
    loose.SetCell(0, 0);
    // A depth key of -1 marks a person not yet placed on a cell.
    EXPECT_EQ(loose.m_depthKey, -1);
    loose.WalkTo(1, 1);
    loose.Step();
    // Even with no floor at all the walk ends and is reported, so nobody waits for it in vain.
    EXPECT_EQ(loose.arrivals, 1);
}

// ---- Clicks and balloons -------------------------------------------------------

TEST_F(PersonSpriteTest, HitTestsArePixelExact) {
    // The foot is the middle of the picture's bottom edge: the picture covers 8 columns from foot
    // - 4 and 12 rows from foot - 12, with the foot's own row just outside.
    const int left = m_person.GetFootX() - kPersonWidth / 2;
    const int top = m_person.GetFootY() - kPersonHeight;
    EXPECT_EQ(m_person.HitTest(left + 3, top), 1); // opaque top middle
    EXPECT_EQ(m_person.HitTest(left, top), 0);     // transparent corner
    EXPECT_EQ(m_person.HitTest(left + 7, top + 11), 1);
    EXPECT_EQ(m_person.HitTest(left + 8, top + 5), 0); // right edge is exclusive
    EXPECT_EQ(m_person.HitTest(left + 3, top + 12), 0);
    EXPECT_EQ(m_person.HitTest(left - 1, top + 5), 0);
    // The same spot on an opaque pixel no longer counts once the person is hidden.
    m_person.m_visible = 0;
    EXPECT_EQ(m_person.HitTest(left + 3, top + 5), 0);
}

TEST_F(PersonSpriteTest, TheBalloonIsHitOnlyWhileShown) {
    // The balloon is 16 wide and 10 high, centred over the foot, with its lower edge on the top of
    // the person's picture. It covers the rows bottom - 10 to bottom - 1.
    const int left = m_person.GetFootX() - 8;
    const int bottom = m_person.GetFootY() - kPersonHeight;
    EXPECT_EQ(m_person.HitTestBalloon(left, bottom - 1), 0);
    m_person.SetBalloonIcon(kIcon, 1);
    EXPECT_EQ(m_person.HitTestBalloon(left, bottom - 1), 1);
    EXPECT_EQ(m_person.HitTestBalloon(left + 15, bottom - 10), 1);
    EXPECT_EQ(m_person.HitTestBalloon(left + 16, bottom - 1), 0);
    EXPECT_EQ(m_person.HitTestBalloon(left, bottom), 0);
    EXPECT_EQ(m_person.HitTestBalloon(left, bottom - 11), 0);
    m_person.m_visible = 0;
    EXPECT_EQ(m_person.HitTestBalloon(left, bottom - 1), 0);
}

TEST_F(PersonSpriteTest, SettingATextClearsTheIcon) {
    m_person.SetBalloonIcon(kIcon, 1);
    // A balloon carries either an icon or a text, so the icon is reset to 0. The second argument
    // switches the balloon itself, here off.
    m_person.SetBalloonText("4", 0);
    EXPECT_EQ(m_person.m_balloonIcon, 0);
    EXPECT_EQ(m_person.m_balloonText, "4");
    EXPECT_EQ(m_person.m_balloonShown, 0);
}

// Adds a surface to draw on and reads its pixels back directly. Since each balloon picture has its
// own fill value, one pixel tells which picture was drawn.
class PersonDrawTest : public PersonSpriteTest {
protected:
    PersonDrawTest() {
        m_surface.m_firstCopy = false;
        KanvoGetSurface(&m_desc, &m_surface);
        m_left = m_person.GetFootX() - 8;
        m_bottom = m_person.GetFootY() - kPersonHeight;
    }
    // Offsets count from the balloon's top left corner, 10 rows above the person's head.
    int Balloon(int dx, int dy) const { return *m_desc.Pixel(m_left + dx, m_bottom - 10 + dy); }

    CDrawSurface m_surface;
    KanvoSurfaceDesc m_desc;
    int m_left = 0;
    int m_bottom = 0;
};

// Mood 7 overrides the switch: picture 28 + 7 = 35, filled with 2 + 7 = 9, is drawn although the
// balloon is off, and the icon is left out.
TEST_F(PersonDrawTest, TheTopMoodShowsItsBalloonBareEvenWhenSwitchedOff) {
    m_person.m_moodLevel = 7;
    m_person.SetBalloonIcon(kIcon, 0);
    m_person.Draw(&m_surface);
    EXPECT_EQ(*m_desc.Pixel(m_person.GetFootX(), m_person.GetFootY() - 1), 1); // the person
    EXPECT_EQ(Balloon(0, 0), 9);                                               // picture 35
    EXPECT_EQ(Balloon(7, 4), 9);                                               // no icon inside
}

// Mood 2 selects picture 28 + 2 = 30 with fill 4. The icon is centred at (16 - 4) / 2 = 6 and (10
// - 4) / 2 = 3, so it covers 6 to 9 across and 3 to 6 down, and (5, 3) is the last balloon pixel
// before it.
TEST_F(PersonDrawTest, AShownBalloonCarriesItsIconCentred) {
    m_person.m_moodLevel = 2;
    m_person.SetBalloonIcon(kIcon, 1);
    m_person.Draw(&m_surface);
    EXPECT_EQ(Balloon(0, 0), 4); // picture 30
    EXPECT_EQ(Balloon(6, 3), 14);
    EXPECT_EQ(Balloon(9, 6), 14);
    EXPECT_EQ(Balloon(5, 3), 4);
}

TEST_F(PersonDrawTest, NoBalloonWhenSwitchedOffOrWithoutAGame) {
    m_person.m_moodLevel = 3;
    m_person.SetBalloonIcon(kIcon, 0);
    m_person.Draw(&m_surface);
    EXPECT_EQ(Balloon(0, 0), 0);
    // Without a game there is no balloon, not even for the top mood with the switch on. The first
    // Draw left these pixels at 0, so the same surface can be used again.
    m_host.hasGame = false;
    m_person.m_moodLevel = 7;
    m_person.SetBalloonIcon(kIcon, 1);
    m_person.Draw(&m_surface);
    EXPECT_EQ(Balloon(0, 0), 0);
}

// ---- Character file -------------------------------------------------------------

TEST_F(PersonSpriteTest, TheImageSectionGivesAnimationPaceAndSheet) {
    // The fixture's own {0, 1, 2} is removed, since the file gives the same values and they have
    // to come from there.
    m_person.m_animation.clear();
    // Both animation lines add to one list, and the key word's case does not matter. "@ 9" lacks
    // its second value and "@7 70" the space after the marker, so both are skipped and "@ 4 80"
    // stands. The line without a marker names the sheet.
    ASSERT_EQ(LoadText("; a guest\n[image]\n*Animation 0 1\n*animation 2\n@ 4 80\n@ 9\n@7 70\n*other 5\n"
                       "walker.dar\n[end]\n[setting]\n*quick 20\n[end]\n"),
              1);
    EXPECT_EQ(m_person.m_animation, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m_person.m_framesPerDirection, 4);
    EXPECT_EQ(m_person.m_stepDelay, 80);
    EXPECT_EQ(m_person.m_sheetName, "walker.dar");
    EXPECT_EQ(m_person.m_sheetBase, kSheet);
    EXPECT_EQ(m_person.m_draw.pattern, kSheet);
    EXPECT_EQ(m_person.settingLines, 1);
    // The host is asked for the sheet once, by the name in the file.
    EXPECT_EQ(m_host.asked, (std::vector<std::string>{"walker.dar"}));
    EXPECT_EQ(m_messages.Count(), 0u);
    // Placed on its cell again after the load.
    EXPECT_EQ(m_person.GetFootX(), m_host.CentreX(2, 2));
}

// An incomplete pace line changes nothing, so the defaults of 3 pictures and 50 ms remain; a third
// value is ignored.
TEST_F(PersonSpriteTest, APaceLineNeedsTheMarkerAndTwoValues) {
    struct Case {
        const char* line;
        int f;
        int delay;
    };
    for (const Case& c :
         {Case{"@ 4 80", 4, 80}, Case{"@ 4", 3, 50}, Case{"@3 50", 3, 50}, Case{"@ 2 30 99", 2, 30}}) {
        // A new person for each line, because values read from one file would stay for the next.
        CTestPerson person(&m_host);
        m_folder.Write("pace.chr", std::string("[image]\n") + c.line + "\n[end]\n");
        ASSERT_EQ(person.LoadFile(m_folder.Game("pace.chr")), 1) << c.line;
        EXPECT_EQ(person.m_framesPerDirection, c.f) << c.line;
        EXPECT_EQ(person.m_stepDelay, c.delay) << c.line;
        // A pace line that is passed over must not be mistaken for the name of a sheet.
        EXPECT_TRUE(person.m_sheetName.IsEmpty()) << c.line;
    }
}

// The plain class has no reader for "[setting]", so a file with that section fails to load,
// without a message. A file without it loads, and an unknown section such as "[preview]" is
// skipped.
TEST_F(PersonSpriteTest, APersonOfNoKindCannotReadASettingSection) {
    CPersonSprite plain(&m_host);
    m_folder.Write("plain.chr", "[image]\nwalker.dar\n[end]\n[setting]\n*quick 1\n[end]\n");
    EXPECT_EQ(plain.LoadFile(m_folder.Game("plain.chr")), 0);
    m_folder.Write("bare.chr", "[image]\nwalker.dar\n[end]\n");
    EXPECT_EQ(plain.LoadFile(m_folder.Game("bare.chr")), 1);
    m_folder.Write("none.chr", "; nothing here\n[preview]\nface.dar\n[end]\n");
    EXPECT_EQ(plain.LoadFile(m_folder.Game("none.chr")), 1);
    EXPECT_EQ(m_messages.Count(), 0u);
}

TEST_F(PersonSpriteTest, AMissingFileIsToldWithTheStopIcon) {
    // A value other than the default of 50, so a failed load that reset the pace would be noticed.
    m_person.m_stepDelay = 70;
    EXPECT_EQ(m_person.LoadFile(m_folder.Game("nobody.chr")), 0);
    ASSERT_EQ(m_messages.Count(), 1u);
    EXPECT_EQ(m_messages.Requests()[0].style & MB_ICONMASK, MB_ICONSTOP);
    EXPECT_EQ(m_person.m_stepDelay, 70);
}

// The display name becomes the person's name, and the record can be read back in full.
TEST_F(PersonSpriteTest, AProfileNamesThePerson) {
    StaffRecord record;
    record.kind = "waiter";
    record.displayName = "Lin";
    record.hourlyWage = 900;
    m_person.SetProfile(record);
    EXPECT_EQ(m_person.m_name, "Lin");
    EXPECT_EQ(m_person.GetProfile(), record);
}

} // namespace
