// Tables: turning the seats with the table, the table top's cells, seating a
// party (reserved or not), plates, the bill and a party that leaves.
#include "sim/TableItem.h"
#include "gfx/SpriteGroup.h"
#include "sim/SeatedParty.h"
#include "sim/Visitor.h"
#include "sim/VisitorGroup.h"
#include "tests/sim/FloorFixtures.h"

namespace {

// A party of guests that note what the table does with them.
class CTestParty : public CTableParty {
public:
    // The starting values are ones that seating is expected to overwrite, so a field the table
    // never set can be told from one it did.
    struct Guest {
        std::unique_ptr<CLoggedSprite> sprite;
        int state = 0;
        int picture = -1;
        int col = -1;
        int row = -1;
        int footX = 0;
        int footY = 0;
    };

    // Each sprite carries its guest's number into the draw log, which lets a test check who was
    // drawn and in what order.
    CTestParty(DrawLog& log, int size, bool* deleted = nullptr) : m_deleted(deleted) {
        for (int i = 0; i < size; ++i) {
            Guest g;
            g.sprite = std::make_unique<CLoggedSprite>(log, "guest " + std::to_string(i));
            m_guests.push_back(std::move(g));
        }
    }
    // The flag outlives the party, so a test can see that the table deleted it without touching
    // the dead object.
    ~CTestParty() override {
        if (m_deleted)
            *m_deleted = true;
    }

    int GetGuestCount() const override { return static_cast<int>(m_guests.size()); }
    CSprite* GetGuestSprite(int i) override {
        // An index outside the party gives null here, while the setters below use at() and throw,
        // which fails the test.
        return i >= 0 && i < GetGuestCount() ? m_guests[static_cast<std::size_t>(i)].sprite.get() : nullptr;
    }
    // Each guest's sheet starts at 1000 + 100 i, with three pictures a
    // direction.
    int GetSeatedPicture(int i, int side) const override { return 1000 + 100 * i + 12 + side - 1; }
    // Only records what it is told. The picture is the table's choice, made from GetSeatedPicture:
    // guest 1 on a seat with side 2 gets 1000 + 100 + 12 + 1 = 1113.
    void PlaceGuest(int i, int picture, int col, int row, int footX, int footY) override {
        Guest& g = m_guests.at(static_cast<std::size_t>(i));
        g.picture = picture;
        g.col = col;
        g.row = row;
        g.footX = footX;
        g.footY = footY;
    }
    void SetGuestState(int i, int state) override { m_guests.at(static_cast<std::size_t>(i)).state = state; }
    // The first picture of the guest's own sheet, 1100 for guest 1, so standing and seated
    // pictures can't be confused.
    void ShowStandingPicture(int i) override {
        m_guests.at(static_cast<std::size_t>(i)).picture = 1000 + 100 * i;
    }
    void ShowLeaderBalloon() override { m_balloonShown = true; }
    // Setting a text also shows the balloon, so m_balloonShown alone doesn't tell which of the two
    // calls was made.
    void SetLeaderBalloonText(const CString& text) override {
        m_balloonText = text.str();
        m_balloonShown = true;
    }

    // Public so that tests can read what the table did and also reset a guest.
    std::vector<Guest> m_guests;
    bool m_balloonShown = false;
    std::string m_balloonText;

private:
    // Not owned and may be null; otherwise it must outlive the party.
    bool* m_deleted;
};

// The item file line by line. A "*c" line gives column, row, width, height and side, counted from
// the table's corner: "*c 0 2 1 1 4" is the cell at row 2 with side 4. The row left between the
// seats becomes the table top.
const std::vector<std::string> kTableFor2 = {"[class]", "table",      "[end]",        "[image]",
                                             "tab.dar", "*t 0 1 1 1", "*c 0 0 1 1 2", "*c 0 2 1 1 4",
                                             "[end]",   "[setting]",  "*grade 10",    "[end]"};

// Two seats at the back, two at the front: each plate has a cell of its own.
const std::vector<std::string> kTableFor4 = {"[image]",      "tab4.dar",     "*c 0 0 1 1 2", "*c 1 0 1 1 2",
                                             "*c 0 3 1 1 4", "*c 1 3 1 1 4", "[end]"};

class TableTest : public FloorTest {
protected:
    // Both must be set before a table is loaded: loading claims cells on the floor, and the
    // pictures are numbered from the sheet base.
    TableTest() {
        m_table.SetSite(m_floor.get());
        m_table.m_sheetBase = 200;
    }

    // The seats' relative rectangles and sides.
    std::vector<std::vector<int>> Seats() {
        // Each entry is left, top, right, bottom and side, with right and bottom one past the last
        // cell, in the order of the file and not by position.
        std::vector<std::vector<int>> out;
        for (int i = 0; i < m_table.GetSeatCount(); ++i) {
            const CSeatItem& s = *m_table.GetSeat(i);
            out.push_back(
                {s.m_relative.left, s.m_relative.top, s.m_relative.right, s.m_relative.bottom, s.m_side});
        }
        return out;
    }

    // Returned as the base type because SeatGroup takes that pointer by reference and empties it
    // when it accepts the party.
    std::unique_ptr<CTableParty> Party(int size, bool* deleted = nullptr) {
        return std::make_unique<CTestParty>(m_log, size, deleted);
    }
    // Valid only while a party made by Party() sits at the table; the cast is not checked, and
    // without a party it would refer to nothing.
    CTestParty& Seated() { return *static_cast<CTestParty*>(m_table.GetParty()); }

    // Declared before the table and so destroyed after it: a party still seated at the end of a
    // test has sprites that were built with this log.
    DrawLog m_log;
    CSpriteGroup m_scene;
    CTableItem m_table;
};

// One direction with everything expected from it. The cells are absolute on the floor; the seats
// and the footprint count from the table's corner.
struct TurnCase {
    int direction;
    CellRect cells; // the table's rectangle in that direction
    std::vector<std::vector<int>> seats;
    CellRect footprint;
    int picture;
};

class TableTurn : public TableTest, public ::testing::WithParamInterface<TurnCase> {};

// A 1 x 3 table (seat, top, seat) read for each direction.
TEST_P(TableTurn, SeatsTurnWithTheTable) {
    const TurnCase& c = GetParam();
    ASSERT_EQ(m_table.LoadFile(WriteItem("tab.itm", kTableFor2), c.cells.left, c.cells.top, c.cells.right,
                               c.cells.bottom, c.direction),
              1);
    EXPECT_EQ(Seats(), c.seats);
    EXPECT_EQ(m_table.m_footprint, c.footprint);
    EXPECT_EQ(m_table.m_draw.pattern, c.picture);
    // The depth key comes from the last cell, column times 100 plus row: cells {3, 2, 4, 5} give
    // 304.
    EXPECT_EQ(m_table.m_depthKey, (c.cells.right - 1) * 100 + c.cells.bottom - 1);
    // The table top and both seats take their cells; nothing else does.
    for (int col = c.cells.left - 1; col <= c.cells.right; ++col)
        for (int row = c.cells.top - 1; row <= c.cells.bottom; ++row) {
            // The loops go one cell beyond the table on each side, so a claim that spills over is
            // noticed.
            const bool inside =
                col >= c.cells.left && col < c.cells.right && row >= c.cells.top && row < c.cells.bottom;
            EXPECT_EQ(m_floor->IsCellFree(col, row), inside ? 0 : 1) << col << "," << row;
        }
    for (int i = 0; i < m_table.GetSeatCount(); ++i) {
        const CSeatItem& s = *m_table.GetSeat(i);
        EXPECT_EQ(s.m_cells.left, c.cells.left + s.m_relative.left);
        EXPECT_EQ(s.m_cells.top, c.cells.top + s.m_relative.top);
        // A seat's empty picture follows its side, not its place in the list: side 2 gives 203 and
        // side 4 gives 205.
        EXPECT_EQ(s.m_emptyPicture, 200 + s.m_side + 1);
    }
}

// A quarter turn takes a seat at row r to column 2 - r and its side one on, with 4 going round to
// 1: the seat at row 0 with side 2 moves to column 2 with side 3. The table itself alternates
// between two pictures, 200 for even directions and 201 for odd ones.
INSTANTIATE_TEST_SUITE_P(
    EveryDirection, TableTurn,
    ::testing::Values(TurnCase{0, {3, 2, 4, 5}, {{0, 0, 1, 1, 2}, {0, 2, 1, 3, 4}}, {0, 1, 1, 2}, 200},
                      // A quarter: 3 x 1, the seats at columns 2 and 0, both sides one on.
                      TurnCase{1, {2, 3, 5, 4}, {{2, 0, 3, 1, 3}, {0, 0, 1, 1, 1}}, {1, 0, 2, 1}, 201},
                      TurnCase{2, {3, 2, 4, 5}, {{0, 2, 1, 3, 4}, {0, 0, 1, 1, 2}}, {0, 1, 1, 2}, 200},
                      TurnCase{3, {2, 3, 5, 4}, {{0, 0, 1, 1, 1}, {2, 0, 3, 1, 3}}, {1, 0, 2, 1}, 201}));

TEST_F(TableTest, TurningAPlacedTableMovesItsSeats) {
    ASSERT_EQ(m_table.LoadFile(WriteItem("tab.itm", kTableFor2), 3, 2, 4, 5, 0), 1);
    // Place takes the new cells and direction without reading the file again, so the seats must be
    // turned from what was loaded.
    m_table.Place(2, 3, 5, 4, 1);
    EXPECT_EQ(Seats(), (std::vector<std::vector<int>>{{2, 0, 3, 1, 3}, {0, 0, 1, 1, 1}}));
    // Relative column 2 on a table starting at column 2 gives column 4. The picture is 200 + 3 + 1
    // for the new side, and the depth key 4 * 100 + 3.
    EXPECT_EQ(m_table.GetSeat(0)->m_cells, (CellRect{4, 3, 5, 4}));
    EXPECT_EQ(m_table.GetSeat(0)->m_draw.pattern, 204);
    EXPECT_EQ(m_table.GetSeat(0)->m_depthKey, 403);
}

TEST_F(TableTest, SeatsCoveringEveryCellLeaveNoTableTop) {
    // The arguments are picture number, width, height and colour. The size matters here: the
    // position checked below takes off half the width and the full height.
    Picture(200, 10, 6, 2);
    ASSERT_EQ(m_table.LoadFile(WriteItem("tab.itm", {"[image]", "tab.dar", "*t 0 0 2 1", "*c 0 0 1 1 1",
                                                     "*c 1 0 1 1 3", "[end]"}),
                               4, 4, 6, 5, 0),
              1);
    // The file's "*t" line names both cells, but the seats cover them, so nothing is left as table
    // top.
    EXPECT_EQ(m_table.m_footprint, CellRect{});
    // The seats still take their cells, and the table's picture stands on
    // its rectangle (x 280..339, y 172..216), not in the screen's corner.
    EXPECT_EQ(m_floor->IsCellFree(4, 4), 0);
    EXPECT_EQ(m_floor->IsCellFree(5, 4), 0);
    EXPECT_EQ(m_table.m_draw.x, (280 + 339) / 2 - 5);
    EXPECT_EQ(m_table.m_draw.y, 216 - 6);
}

// A single line of an item file and the number of seats it should produce.
struct SeatLineCase {
    const char* line;
    int seats;
};

class SeatLines : public TableTest, public ::testing::WithParamInterface<SeatLineCase> {};

// A seat line needs a small c straight after the star and six words in all. The rest of the first
// word is ignored, so "*chair" counts, while a capital C or a star alone does not.
TEST_P(SeatLines, OnlyTheLetterAfterTheStarCounts) {
    ASSERT_EQ(m_table.LoadFile(WriteItem("tab.itm", {"[image]", "tab.dar", GetParam().line, "[end]"}), 0, 0,
                               1, 3, 0),
              1);
    EXPECT_EQ(m_table.GetSeatCount(), GetParam().seats);
}

INSTANTIATE_TEST_SUITE_P(Lines, SeatLines,
                         ::testing::Values(SeatLineCase{"*c 0 0 1 1 2", 1},
                                           SeatLineCase{"*chair 0 0 1 1 2", 1},
                                           SeatLineCase{"*c 0 0 1 1", 0}, // five words
                                           SeatLineCase{"*C 0 0 1 1 2", 0}, SeatLineCase{"*", 0}));

TEST_F(TableTest, AbsurdNumbersInTheFileStayHarmless) {
    // The values lie at or beyond the limits of a 32-bit int, and direction 3 sends them through
    // the turning sums as well. Both lines have six words, so both still count as seats.
    ASSERT_EQ(m_table.LoadFile(WriteItem("tab.itm", {"[image]", "tab.dar", "*c 2147483647 0 2147483647 1 4",
                                                     "*c -2147483648 -5 99999999999 99999999999 0", "[end]"}),
                               0, 0, 2, 2, 3),
              1);
    EXPECT_EQ(m_table.GetSeatCount(), 2);
}

TEST_F(TableTest, AReservedTableTakesAPartyThatFitsAndIsNoLongerReserved) {
    ASSERT_EQ(m_table.LoadFile(WriteItem("tab4.itm", kTableFor4), 2, 1, 4, 5, 0), 1);
    // The seats are offered by one of two counts, never both: GetFreeSeats for an open table,
    // GetFreeFlaggedSeats for a reserved one.
    EXPECT_EQ(m_table.GetFreeSeats(), 4);
    EXPECT_EQ(m_table.GetFreeFlaggedSeats(), 0);
    m_table.m_reserved = 1;
    EXPECT_EQ(m_table.GetFreeSeats(), 0);
    EXPECT_EQ(m_table.GetFreeFlaggedSeats(), 4);

    // One more than the seats. A refusal must leave everything as it was: the party with its
    // caller and the reservation in place.
    auto five = Party(5);
    EXPECT_EQ(m_table.SeatGroup(five, m_scene), 0);
    EXPECT_NE(five, nullptr); // the caller keeps it
    ASSERT_EQ(m_messages.Count(), 1u);
    EXPECT_EQ(CString(m_messages.Requests()[0].text), CString::FromUtf8("沒位子坐了。"));
    EXPECT_EQ(m_messages.Requests()[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(m_table.m_reserved, 1);

    auto four = Party(4);
    EXPECT_EQ(m_table.SeatGroup(four, m_scene), 1);
    // On success the table has taken the party over and the caller's pointer is empty. The
    // reservation is used up at the same moment.
    EXPECT_EQ(four, nullptr);
    EXPECT_EQ(m_table.m_reserved, 0);
    EXPECT_EQ(m_table.CountOccupiedSeats(), 4);
    // Taken: the count of seats is no longer on offer.
    EXPECT_EQ(m_table.GetFreeSeats(), 0);
}

TEST_F(TableTest, ADirtyTableRefusesEveryPartyUntilCleared) {
    ASSERT_EQ(m_table.LoadFile(WriteItem("tab4.itm", kTableFor4), 2, 1, 4, 5, 0), 1);
    m_table.m_state = CTableItem::kStateDirty;
    // Both sizes would fit, so the dirt is the only ground for refusing them.
    for (int size : {1, 4}) {
        auto party = Party(size);
        EXPECT_EQ(m_table.SeatGroup(party, m_scene), 0);
        EXPECT_NE(party, nullptr);
    }
    ASSERT_EQ(m_messages.Count(), 2u);
    for (const MessageRequest& r : m_messages.Requests())
        EXPECT_EQ(CString(r.text), CString::FromUtf8("已有客人或桌面尚未清理乾淨。"));
    // The same table takes a full party once it is clean, which shows that the refusals left no
    // trace.
    m_table.m_state = CTableItem::kStateClean;
    auto party = Party(4);
    EXPECT_EQ(m_table.SeatGroup(party, m_scene), 1);
}

TEST_F(TableTest, SeatingPutsEachGuestOnItsSeat) {
    // 10 wide and 8 high, so a guest's foot point lies 5 right of and 8 below the seat's corner,
    // at the middle of its lower edge.
    Picture(203, 10, 8, 3); // seats whose table top lies at row + 1
    ASSERT_EQ(m_table.LoadFile(WriteItem("tab4.itm", kTableFor4), 2, 1, 4, 5, 0), 1);
    // Dishes left by an earlier party. Seating a new one must clear them, or they would be counted
    // as its own.
    m_table.m_servedDishes.resize(2);
    auto party = Party(2);
    CSprite* leader = party->GetGuestSprite(0);
    // Only the leader is put in the scene, so that its removal on seating can be seen.
    m_scene.Add(leader);
    ASSERT_EQ(m_table.SeatGroup(party, m_scene), 1);
    CTestParty& p = Seated();
    EXPECT_EQ(m_scene.IndexOf(leader), -1); // the table draws it now
    EXPECT_TRUE(p.m_balloonShown);
    // One plate for each guest, not for each of the four seats.
    EXPECT_EQ(m_table.m_plates, 2);
    EXPECT_TRUE(m_table.m_servedDishes.empty());
    for (int i = 0; i < 2; ++i) {
        const CSeatItem& seat = *m_table.GetSeat(i);
        const CTestParty::Guest& g = p.m_guests[static_cast<std::size_t>(i)];
        EXPECT_EQ(g.state, CTableParty::kStateSeated);
        EXPECT_EQ(g.picture, 1000 + 100 * i + 12 + 1); // side 2
        EXPECT_EQ(seat.m_seatedPicture, g.picture);
        EXPECT_EQ(seat.m_occupied, 1);
        // The seat is hidden because its guest is drawn in its place.
        EXPECT_EQ(seat.m_visible, 0);
        EXPECT_EQ(g.col, seat.m_cells.left);
        EXPECT_EQ(g.row, seat.m_cells.top);
        EXPECT_EQ(g.footX, seat.m_draw.x + 5);
        EXPECT_EQ(g.footY, seat.m_draw.y + 8);
    }
    for (int i = 2; i < 4; ++i)
        EXPECT_EQ(m_table.GetSeat(i)->m_occupied, 0);
}

TEST_F(TableTest, APartyOfTwoAtATableForFourHasTwoPlatesAndTwoEmptySeatsHidden) {
    // Each kind of picture has its own colour, so one pixel tells what was drawn last at a spot: 1
    // for the table, 3 and 5 for the seats, 9 for a plate.
    Picture(200, 12, 10, 1); // the table
    Picture(203, 6, 6, 3);   // seats at the back
    Picture(205, 6, 6, 5);   // seats at the front
    Picture(CTableItem::kFullPlate, 4, 3, 9);
    ASSERT_EQ(m_table.LoadFile(WriteItem("tab4.itm", kTableFor4), 2, 1, 4, 5, 0), 1);
    auto surface = std::make_unique<CDrawSurface>();
    // The surface is captured by reference, so after it is replaced below the same helper reads
    // the new one.
    auto seatPixel = [&](int i) {
        const CSeatItem& s = *m_table.GetSeat(i);
        return PixelAt(*surface, s.m_draw.x + 2, s.m_draw.y + 2);
    };
    // Plates stand on the cell next to the seat towards the table top.
    const CellRect plateCells[4] = {{2, 2, 3, 3}, {3, 2, 4, 3}, {2, 3, 3, 4}, {3, 3, 4, 4}};
    auto platePixel = [&](int i) {
        // A plate is 4 wide and 3 high and stands with its lower edge on the middle of the cell.
        // The extra 1 moves the sample inside it.
        const KanvoRect r = m_floor->GetCellRect(plateCells[i].left, plateCells[i].top);
        return PixelAt(*surface, (r.left + r.right) / 2 - 2 + 1, (r.top + r.bottom) / 2 - 3 + 1);
    };

    // With nobody seated no guest is logged, and all the seats show. This is the base for the
    // comparison after seating.
    m_table.Draw(surface.get());
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(seatPixel(2), 5);
    EXPECT_EQ(seatPixel(3), 5);

    auto party = Party(2);
    ASSERT_EQ(m_table.SeatGroup(party, m_scene), 1);
    // Set by hand, as no food is served in this test and the plates are checked in the served
    // state.
    m_table.m_state = CTableItem::kStateServed;
    // A new surface, since pixels from the first drawing would make the hidden seats look drawn.
    surface = std::make_unique<CDrawSurface>();
    m_table.Draw(surface.get());
    // The guests are drawn in place of their seats, seats 2 and 3 not at all.
    EXPECT_EQ(m_log, (DrawLog{"guest 0", "guest 1"}));
    EXPECT_NE(seatPixel(2), 5);
    EXPECT_NE(seatPixel(3), 5);
    EXPECT_EQ(platePixel(0), 9);
    EXPECT_EQ(platePixel(1), 9);
    EXPECT_NE(platePixel(2), 9);
    EXPECT_NE(platePixel(3), 9);
}

TEST_F(TableTest, TheBillFreesTheSeatsAndSendsThePartyToTheRegister) {
    ASSERT_EQ(m_table.LoadFile(WriteItem("tab4.itm", kTableFor4), 2, 1, 4, 5, 0), 1);
    // Without a party the bill is refused with a message and a result of 0.
    EXPECT_EQ(m_table.PresentBill(m_scene), 0);
    ASSERT_EQ(m_messages.Count(), 1u);
    EXPECT_EQ(CString(m_messages.Requests()[0].text), CString::FromUtf8("空位。"));

    auto party = Party(3);
    ASSERT_EQ(m_table.SeatGroup(party, m_scene), 1);
    m_table.m_orderedDishes.resize(3);
    m_table.m_servedDishes.resize(3);
    ASSERT_EQ(m_table.PresentBill(m_scene), 1);
    // The party still belongs to the table after the bill; only TakeParty below hands it over.
    CTestParty& p = Seated();
    EXPECT_EQ(p.m_balloonText, "$");
    // The leader was never added by the test, so it is the bill that puts it in the scene, to be
    // drawn there now that the seats are free.
    EXPECT_GE(m_scene.IndexOf(p.GetGuestSprite(0)), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.m_guests[static_cast<std::size_t>(i)].state, CTableParty::kStateToRegister);
        EXPECT_EQ(p.m_guests[static_cast<std::size_t>(i)].picture, 1000 + 100 * i);
        EXPECT_EQ(m_table.GetSeat(i)->m_occupied, 0);
        EXPECT_EQ(m_table.GetSeat(i)->m_visible, 1);
        // The seat shows again with its empty picture, not with the guest's seated one.
        EXPECT_EQ(m_table.GetSeat(i)->m_draw.pattern, m_table.GetSeat(i)->m_emptyPicture);
    }
    EXPECT_TRUE(m_table.m_orderedDishes.empty());
    // The leaving party's dishes stay for its rating at the register.
    EXPECT_EQ(m_table.m_servedDishes.size(), 3u);
    auto taken = m_table.TakeParty();
    // The very same party comes out, and the reference p stays good as long as taken lives.
    EXPECT_EQ(taken.get(), &p);
    EXPECT_EQ(m_table.GetParty(), nullptr);
}

TEST_F(TableTest, APartyLeavingWithFoodOnTheTableLeavesItDirty) {
    ASSERT_EQ(m_table.LoadFile(WriteItem("tab4.itm", kTableFor4), 2, 1, 4, 5, 0), 1);
    // The two states separate the cases: served food leaves the table dirty, while a party that
    // leaves before any food leaves it clean.
    for (int state : {CTableItem::kStateClean, CTableItem::kStateServed}) {
        SCOPED_TRACE(state);
        // Declared before the party that writes to it, and fresh for each round.
        bool deleted = false;
        auto party = Party(2, &deleted);
        ASSERT_EQ(m_table.SeatGroup(party, m_scene), 1);
        m_table.m_state = state;
        m_table.m_orderedDishes.resize(2);
        CSprite* leader = m_table.GetParty()->GetGuestSprite(0);
        // Added by hand so that there is something for ReleaseGroup to take out. This must happen
        // before the party is deleted, or the scene would keep a pointer to a dead sprite.
        m_scene.Add(leader);
        m_table.ReleaseGroup(m_scene);
        EXPECT_TRUE(deleted);
        EXPECT_EQ(m_scene.IndexOf(leader), -1);
        EXPECT_EQ(m_table.GetParty(), nullptr);
        EXPECT_EQ(m_table.CountOccupiedSeats(), 0);
        EXPECT_EQ(m_table.GetSeat(0)->m_visible, 1);
        EXPECT_TRUE(m_table.m_orderedDishes.empty());
        EXPECT_EQ(m_table.m_state, state == CTableItem::kStateServed ? CTableItem::kStateDirty : state);
        // The second state leaves the table dirty and a dirty table refuses guests, so each round
        // ends with it clean.
        m_table.m_state = CTableItem::kStateClean;
    }
    // Without a party nothing changes.
    m_table.m_state = CTableItem::kStateServed;
    m_table.ReleaseGroup(m_scene);
    EXPECT_EQ(m_table.m_state, CTableItem::kStateServed);
}

TEST_F(TableTest, BackInTheSceneTheSeatedGuestsTakeTheirSeatsAgain) {
    ASSERT_EQ(m_table.LoadFile(WriteItem("tab4.itm", kTableFor4), 2, 1, 4, 5, 0), 1);
    auto party = Party(1);
    ASSERT_EQ(m_table.SeatGroup(party, m_scene), 1);
    CTestParty& p = Seated();
    // Resets each recorded value but keeps the sprite, which the table may still refer to. What is
    // found afterwards must come from AddToScene.
    p.m_guests[0] = CTestParty::Guest{std::move(p.m_guests[0].sprite)};
    m_table.AddToScene(m_scene);
    EXPECT_GE(m_scene.IndexOf(&m_table), 0);
    // All four seats are in the scene, the occupied one included.
    for (int i = 0; i < 4; ++i)
        EXPECT_GE(m_scene.IndexOf(m_table.GetSeat(i)), 0);
    EXPECT_EQ(p.m_guests[0].col, m_table.GetSeat(0)->m_cells.left);
    EXPECT_EQ(p.m_guests[0].picture, 1000 + 12 + 1);
    // Returning to the scene is not the same as sitting down: places and pictures are set anew,
    // but a guest's progress must not be reset.
    EXPECT_EQ(p.m_guests[0].state, 0); // states stay as they were
    m_table.RemoveFromScene(m_scene);
    EXPECT_EQ(m_scene.IndexOf(&m_table), -1);
    EXPECT_EQ(m_scene.IndexOf(m_table.GetSeat(3)), -1);
}

TEST_F(TableTest, APartyOfGuestsSitsDownAndGetsUpToPay) {
    ASSERT_EQ(m_table.LoadFile(WriteItem("tab4.itm", kTableFor4), 2, 1, 4, 5, 0), 1);
    auto group = std::make_unique<CVisitorGroup>();
    for (int i = 0; i < 2; ++i) {
        auto guest = std::make_unique<CVisitor>(CVisitor::kAtDoor);
        // The sheets start at 500 and 520. Four directions of three frames take up the first 12
        // pictures, so the seated ones begin at 512 and 532.
        guest->m_sheetBase = 500 + 20 * i;
        guest->m_framesPerDirection = 3;
        // Any value but 0 will do; it lets the check below see that seating resets the counter.
        guest->m_stepCounter = 9;
        group->AddMember(std::move(guest));
    }
    // The group moves into the party and the party into the table, so this pointer is the only way
    // left to reach the members. It owns nothing.
    CVisitorGroup* members = group.get();
    std::unique_ptr<CTableParty> party = std::make_unique<CSeatedParty>(std::move(group));
    m_scene.Add(members->GetLeader());
    ASSERT_EQ(m_table.SeatGroup(party, m_scene), 1);
    EXPECT_EQ(m_scene.IndexOf(members->GetLeader()), -1);
    EXPECT_EQ(members->GetLeader()->m_balloonShown, 1);
    for (int i = 0; i < 2; ++i) {
        const CVisitor& guest = *members->GetMember(i);
        EXPECT_EQ(guest.m_state, CVisitor::kSeated);
        EXPECT_EQ(guest.m_stepCounter, 0);
        // Seated pictures follow the 4 x 3 walking ones; the seats' table top
        // lies at row + 1 (side 2).
        EXPECT_EQ(guest.m_draw.pattern, 500 + 20 * i + 12 + 1);
    }

    ASSERT_EQ(m_table.PresentBill(m_scene), 1);
    EXPECT_GE(m_scene.IndexOf(members->GetLeader()), 0);
    EXPECT_EQ(members->GetLeader()->m_balloonText, "$");
    for (int i = 0; i < 2; ++i) {
        // Each guest gets up, not only the leader, and returns to the first picture of its sheet.
        EXPECT_EQ(members->GetMember(i)->m_state, CVisitor::kGoingToPay);
        EXPECT_EQ(members->GetMember(i)->m_draw.pattern, 500 + 20 * i);
    }
    auto taken = m_table.TakeParty();
    // The group is taken out of its wrapper so that it can live on without the table or the party;
    // the comparison shows it is the same object and not a copy.
    std::unique_ptr<CVisitorGroup> back = static_cast<CSeatedParty&>(*taken).ReleaseGroup();
    EXPECT_EQ(back.get(), members);
    // The bill put the leader in the scene, and the group dies at the end of this test while the
    // scene lasts longer. Taking the leader out first keeps the scene from pointing at a deleted
    // guest.
    m_scene.Remove(members->GetLeader());
}

} // namespace
