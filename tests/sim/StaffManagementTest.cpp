// The staff sheet's side of the game: waiters and cooks handed out as
// records and taken back hired, changed or dismissed; the floor plan's
// duties; the toilet rota and the cleaning firm's order.
#include "tests/sim/RestaurantWorld.h"

#include "fw/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The small restaurant with more character files to hire from: copies of
// its waiter's and cook's files under new names, and two uniforms.
class StaffWorld : public RestaurantWorld {
public:
    // Finds the data folder by cutting the known tail off the waiter's path. Only the tail's
    // length is used, so WaiterPath must end in exactly that folder and file name, or m_root
    // points to the wrong place and the copies and sheets go astray.
    StaffWorld() {
        const std::string waiter = WaiterPath().str();
        m_root = waiter.substr(0, waiter.size() - std::string("\\waiter\\waiter01.psn").size());
    }

    // A waiter (or cook) character file of its own, n >= 2.
    CString WaiterFile(int n) { return Copy(WaiterPath(), "waiter", n); }
    // Each n gives another file, which matters because the file path is what tables, dishes and
    // the till use to name a person. The record from Candidate must carry the path returned here
    // for the game to be able to read it.
    CString CookFile(int n) { return Copy(CookPath(), "cook", n); }

    // Only a filled-in record; nobody is hired until it goes through HireStaff or one of the Apply
    // calls. The wages of 900 and 950 differ from the 800 and 1,000 of the people already there,
    // so a test can tell that they came from this record.
    StaffRecord Candidate(const char* kind, const CString& file, const char* name) const {
        StaffRecord r;
        r.kind = kind;
        r.file = file;
        r.displayName = name;
        r.employed = 1;
        r.hourlyWage = 900;
        r.desiredWage = 950;
        return r;
    }

    // A sheet of pictures in the image folder, as a uniform's picture sheet.
    void WriteSheet(const std::string& name, int count) {
        // Each picture needs exactly width x height pixels, here 12 x 24 = 288, to match the size
        // it declares.
        std::vector<darpack::DarPicture> pictures(static_cast<std::size_t>(count));
        for (darpack::DarPicture& p : pictures) {
            p.width = 12;
            p.height = 24;
            p.pixels.assign(12 * 24, 10);
        }
        std::vector<std::uint8_t> bytes;
        std::string error;
        // A failed ASSERT leaves only this function, which must return void for it to compile. The
        // calling test runs on without the sheet.
        ASSERT_TRUE(
            darpack::EncodeDar(pictures, darpack::DarPalette{}, darpack::DarWriteOptions{}, &bytes, &error));
        std::ofstream out(fw::ResolveOsPath(m_root + "\\image\\" + name.c_str()), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The first picture of a sheet as the game finds it.
    int SheetFirst(const char* name) {
        // The start value of -1 stays visible if the lookup writes nothing. Tests compare two of
        // these numbers to tell which uniform a waiter wears.
        int first = -1;
        game->PersonGetPattern(name, &first);
        return first;
    }

    // Lists the files in the game's own order, so one comparison checks who is employed and in
    // which place.
    std::vector<CString> WaiterFiles() const {
        std::vector<CString> files;
        for (const auto& w : game->m_waiters)
            files.push_back(w->GetProfile().file);
        return files;
    }

private:
    // The name is built with a fixed "0" before n, which keeps the two-digit pattern for n from 2
    // to 9. The path returned keeps its backslashes, as the game uses it; only the copying goes
    // through ResolveOsPath. An existing copy is overwritten, so asking for the same n twice is
    // allowed.
    CString Copy(const CString& from, const char* kind, int n) {
        const CString to = m_root + "\\" + kind + "\\" + kind + "0" + std::to_string(n).c_str() + ".psn";
        std::filesystem::copy_file(fw::ResolveOsPath(from), fw::ResolveOsPath(to),
                                   std::filesystem::copy_options::overwrite_existing);
        return to;
    }

    CString m_root;
};

// The pointer leads into the caller's vector, so a change goes straight into the list that is
// applied next. It is lost when the vector grows, and it is null when no record has that file.
StaffRecord* FindRecord(std::vector<StaffRecord>& list, const CString& file) {
    for (StaffRecord& r : list)
        if (r.file == file)
            return &r;
    return nullptr;
}

// Slots of the scene can be null, so GetCount alone would not tell how many members it holds; each
// filled slot adds 1.
int SceneMembers(CGame& g) {
    int n = 0;
    for (int i = 0; i < g.m_scene.GetCount(); ++i)
        n += g.m_scene.GetItem(i) != nullptr;
    return n;
}

} // namespace

TEST(StaffManagement, TheListsCarryEachPersonsCellPayAndDuties) {
    StaffWorld w;
    WorldGame& g = *w.game;
    CWaiter& amy = *w.Waiter();
    amy.m_satisfaction = 64;
    amy.m_monthsEmployed = 5;
    amy.m_holidays = 9;
    amy.m_markerColor = 3;
    w.Cook()->SetCell(9, 2);
    w.Cook()->m_satisfaction = 71;

    std::vector<StaffRecord> waiters;
    g.GetWaiterList(waiters);
    ASSERT_EQ(waiters.size(), 1u);
    const StaffRecord& a = waiters[0];
    EXPECT_EQ(a.kind, "waiter");
    EXPECT_EQ(a.displayName, "Amy");
    // A cell is given as left, top, right, bottom with the far edges one further on, so column 3,
    // row 5 becomes 3, 5, 4, 6.
    EXPECT_EQ(a.cell, (CellRect{3, 5, 4, 6}));
    EXPECT_EQ(a.person, w.WaiterPath());
    EXPECT_EQ(a.markerColor, 3);
    EXPECT_EQ(a.doorDuty, 1);
    EXPECT_EQ(a.registerDuty, 1);
    EXPECT_EQ(a.satisfaction, 64);
    EXPECT_EQ(a.monthsEmployed, 5);
    EXPECT_EQ(a.hourlyWage, 800);
    EXPECT_EQ(a.desiredWage, 800);
    EXPECT_EQ(a.holidays, 9);

    std::vector<StaffRecord> cooks;
    g.GetCookList(cooks);
    ASSERT_EQ(cooks.size(), 1u);
    EXPECT_EQ(cooks[0].displayName, "Ben");
    EXPECT_EQ(cooks[0].cell, (CellRect{9, 2, 10, 3}));
    EXPECT_EQ(cooks[0].satisfaction, 71);
    EXPECT_EQ(cooks[0].hourlyWage, 1000);
    // A waiter's record carries its own file in this field, a cook's leaves it empty.
    EXPECT_TRUE(cooks[0].person.IsEmpty());

    // Applying the lists unchanged, shop closed, changes nobody's pay or cell.
    g.ApplyWaiterList(waiters);
    g.ApplyCookList(cooks);
    EXPECT_EQ(w.WaiterFiles(), std::vector<CString>{w.WaiterPath()});
    EXPECT_EQ(amy.m_standbyCol, 3);
    EXPECT_EQ(amy.m_standbyRow, 5);
    EXPECT_EQ(amy.m_satisfaction, 64);
    EXPECT_EQ(g.GetCookCount(), 1);
}

TEST(StaffManagement, AHiredWaiterTakesTheFirstFreeCellAndIsShownOnlyWhileOpen) {
    struct Case {
        int open;
        int visible;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}}) {
        SCOPED_TRACE(c.open);
        StaffWorld w;
        WorldGame& g = *w.game;
        g.m_open = c.open;
        std::vector<StaffRecord> list;
        g.GetWaiterList(list);
        // The candidate joins the full list taken from the game, so one call deals with the people
        // already employed and the new one together. The list is passed by reference, and the
        // chosen cell is written back into this record.
        list.push_back(w.Candidate("waiter", w.WaiterFile(2), "Cleo"));
        g.ApplyWaiterList(list);

        ASSERT_EQ(g.GetWaiterCount(), 2);
        CWaiter& cleo = *g.GetWaiterAt(1);
        // Rings from the outer edge, clockwise from the top-left: the top
        // row is wall, the right column's first cell is free.
        EXPECT_EQ(list[1].cell, (CellRect{11, 1, 12, 2}));
        EXPECT_EQ(cleo.m_standbyCol, 11);
        EXPECT_EQ(cleo.m_standbyRow, 1);
        EXPECT_EQ(cleo.m_col, 11);
        EXPECT_EQ(cleo.m_row, 1);
        EXPECT_EQ(cleo.m_name, "Cleo");
        EXPECT_EQ(cleo.m_hourlyWage, 900);
        EXPECT_EQ(cleo.m_desiredWage, 950);
        // The new waiter joins the scene in both cases; only the visible flag follows whether the
        // shop is open.
        EXPECT_EQ(cleo.m_visible, c.visible);
        EXPECT_GE(g.m_scene.IndexOf(&cleo), 0);
        // The cell counts as taken at once, so another hire has to find a different one.
        EXPECT_EQ(g.IsCellFree(11, 1), 0);
        EXPECT_EQ(cleo.m_markerColor, 2);
        EXPECT_EQ(w.Waiter()->m_markerColor, 1);
    }
}

TEST(StaffManagement, AWaiterIsDressedForItsSex) {
    StaffWorld w;
    WorldGame& g = *w.game;
    w.WriteSheet("uniform0.dar", 24);
    w.WriteSheet("uniform1.dar", 24);
    g.m_uniforms[0].pictureSheet = "uniform0.dar";
    g.m_uniforms[1].pictureSheet = "uniform1.dar";
    const int first0 = w.SheetFirst("uniform0.dar");
    const int first1 = w.SheetFirst("uniform1.dar");
    // If both sheets began at the same picture, the checks below would pass even for a waiter in
    // the wrong uniform.
    ASSERT_NE(first0, first1);

    std::vector<StaffRecord> list;
    g.GetWaiterList(list);
    StaffRecord man = w.Candidate("waiter", w.WaiterFile(2), "Dan");
    man.sex = 0;
    StaffRecord woman = w.Candidate("waiter", w.WaiterFile(3), "Eve");
    woman.sex = 1;
    list.push_back(man);
    list.push_back(woman);
    g.ApplyWaiterList(list);
    ASSERT_EQ(g.GetWaiterCount(), 3);
    EXPECT_EQ(g.GetWaiterAt(1)->m_sheetBase, first0);
    EXPECT_EQ(g.GetWaiterAt(2)->m_sheetBase, first1);

    // A change of sex on the sheet changes the uniform.
    list.clear();
    g.GetWaiterList(list);
    // Entry 1 is Dan, hired with sex 0. Applying the changed record must pick the sheet again, or
    // he would keep the one from his hiring.
    list[1].sex = 1;
    g.ApplyWaiterList(list);
    EXPECT_EQ(g.GetWaiterAt(1)->m_sex, 1);
    EXPECT_EQ(g.GetWaiterAt(1)->m_sheetBase, first1);
}

TEST(StaffManagement, APersonWhoseFileCannotBeReadIsStillHired) {
    StaffWorld w;
    WorldGame& g = *w.game;
    StaffRecord waiter = w.Candidate("waiter", "missing\\nobody.psn", "Gus");
    // False reports the unreadable file, not a failed hire: the count still rises, and each of the
    // two files brings one message. A caller cannot take false to mean that nobody was added.
    EXPECT_FALSE(g.HireStaff(waiter));
    EXPECT_EQ(g.GetWaiterCount(), 2);
    StaffRecord cook = w.Candidate("cook", "missing\\nocook.psn", "Hal");
    EXPECT_FALSE(g.HireStaff(cook));
    EXPECT_EQ(g.GetCookCount(), 2);
    EXPECT_EQ(w.messages.Count(), 2u);

    // Candidates, and records of no known kind, hire nobody.
    StaffRecord candidate = w.Candidate("waiter", w.WaiterFile(2), "Ida");
    // Here false does mean that nobody was hired. The counts stay at 2, and the file itself
    // exists, so it is the employed flag that decides.
    candidate.employed = 0;
    StaffRecord other = w.Candidate("porter", w.WaiterFile(3), "Jo");
    EXPECT_FALSE(g.HireStaff(candidate));
    EXPECT_FALSE(g.HireStaff(other));
    EXPECT_EQ(g.GetWaiterCount(), 2);
    EXPECT_EQ(g.GetCookCount(), 2);

    StaffRecord ok = w.Candidate("cook", w.CookFile(2), "Kim");
    EXPECT_TRUE(g.HireStaff(ok));
    EXPECT_EQ(g.GetCookAt(2)->m_name, "Kim");
    EXPECT_EQ(g.GetCookAt(2)->m_tech, 50); // from the file
    // Unlike a hired waiter, a cook is not put into the scene. Index 2 is Kim, because Ben and the
    // cook without a readable file come before.
    EXPECT_LT(g.m_scene.IndexOf(g.GetCookAt(2)), 0);
}

TEST(StaffManagement, DismissingAWaiterClearsEveryReferenceAndAHireInTheSameListStillHappens) {
    StaffWorld w;
    WorldGame& g = *w.game;
    CTableItem& t2 = w.AddTable("table000010", {2, 3, 4, 7}, 4);
    CTableItem& t3 = w.AddTable("table000011", {5, 2, 6, 4});
    CWaiter* bea = w.AddWaiter(4, 8);
    const CString beaFile = w.WaiterFile(2);
    // The profile is a copy, so changes count only after SetProfile. Bea needs a file of her own,
    // because the tables and the till name their waiter by file and the dismissal has to tell her
    // from Amy.
    StaffRecord profile = bea->GetProfile();
    profile.file = beaFile;
    profile.displayName = "Bea";
    bea->SetProfile(profile);
    // Bea has two tables in her list and the third names her without being
    // in it; the till names her while the register duty sits with Amy.
    bea->m_tables = {"table000004", "table000010"};
    // Three tables name Bea, but her list holds only two of them. Clearing must therefore look at
    // the tables themselves; going by her list would leave t3 naming someone who has left.
    w.Table()->m_waiterInCharge = beaFile;
    t2.m_waiterInCharge = beaFile;
    t3.m_waiterInCharge = beaFile;
    g.m_register->m_cashier = beaFile;
    // The rota goes by display name, not by file. The 1 marks whose turn comes next, here Bea's.
    g.m_rota = {RotaEntry{"Amy", 0}, RotaEntry{"Bea", 1}};

    const int membersBefore = SceneMembers(g);
    std::vector<StaffRecord> list;
    g.GetWaiterList(list);
    ASSERT_EQ(list.size(), 2u);
    // A record with employed at 0 dismisses its waiter. The new record follows in the same list,
    // so removing Bea must not make the loop miss it.
    list[1].employed = 0;
    list.push_back(w.Candidate("waiter", w.WaiterFile(3), "Cleo"));
    g.ApplyWaiterList(list);

    EXPECT_EQ(w.WaiterFiles(), (std::vector<CString>{w.WaiterPath(), list[2].file}));
    // One left the scene, one joined it.
    EXPECT_EQ(SceneMembers(g), membersBefore);
    EXPECT_TRUE(w.Table()->m_waiterInCharge.IsEmpty());
    EXPECT_TRUE(t2.m_waiterInCharge.IsEmpty());
    EXPECT_TRUE(t3.m_waiterInCharge.IsEmpty());
    EXPECT_TRUE(g.m_register->m_cashier.IsEmpty());
    EXPECT_EQ(g.m_rota, (std::vector<RotaEntry>{RotaEntry{"Amy", 1}}));
    // The new waiter was hired once and its record learnt its cell.
    EXPECT_EQ(list[2].cell, (CellRect{11, 1, 12, 2}));
    EXPECT_EQ(g.GetWaiterAt(1)->m_markerColor, 2);

    // Dismissing the cashier by the duty alone clears the till as well.
    g.ResetWaiterAssignment();
    // Makes sure that Amy holds the till before she is dismissed, since an empty cashier would
    // make the later check prove nothing.
    ASSERT_EQ(g.m_register->m_cashier, w.WaiterPath());
    list.clear();
    g.GetWaiterList(list);
    list[0].employed = 0;
    g.ApplyWaiterList(list);
    EXPECT_EQ(g.GetWaiterCount(), 1);
    EXPECT_TRUE(g.m_register->m_cashier.IsEmpty());
    EXPECT_TRUE(w.Table()->m_waiterInCharge.IsEmpty());
    // Colours go by place in the list and are dealt again after a dismissal: Cleo had 2 while Amy
    // stood before her and now has 1.
    EXPECT_EQ(g.GetWaiterAt(0)->m_markerColor, 1);
}

TEST(StaffManagement, TheRotaTurnPassesOnWhenTheNextWaiterLeaves) {
    struct Case {
        const char* name;
        std::vector<RotaEntry> before;
        std::vector<RotaEntry> after;
    };
    // X is the one who leaves. The turn goes to the entry that followed, and from the end it wraps
    // round to the first. Only the first entry with the name is removed: with X, A, X the second X
    // stays and keeps its turn. A and B need not be employed, since the rota is a plain list of
    // names.
    const std::vector<Case> cases = {
        {"next in the middle", {{"A", 0}, {"X", 1}, {"B", 0}}, {{"A", 0}, {"B", 1}}},
        {"next first", {{"X", 1}, {"A", 0}, {"B", 0}}, {{"A", 1}, {"B", 0}}},
        {"next last", {{"A", 0}, {"B", 0}, {"X", 1}}, {{"A", 1}, {"B", 0}}},
        {"the only entry", {{"X", 1}}, {}},
        {"not next", {{"A", 1}, {"X", 0}}, {{"A", 1}}},
        {"first of two entries", {{"X", 0}, {"A", 0}, {"X", 1}}, {{"A", 0}, {"X", 1}}},
        {"not on the rota", {{"A", 0}, {"B", 1}}, {{"A", 0}, {"B", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StaffWorld w;
        WorldGame& g = *w.game;
        CWaiter* x = w.AddWaiter(4, 8);
        StaffRecord profile = x->GetProfile();
        profile.file = w.WaiterFile(2);
        profile.displayName = "X";
        x->SetProfile(profile);
        g.m_rota = c.before;
        std::vector<StaffRecord> list;
        g.GetWaiterList(list);
        list[1].employed = 0;
        g.ApplyWaiterList(list);
        EXPECT_EQ(g.GetWaiterCount(), 1);
        EXPECT_EQ(g.m_rota, c.after);
    }
}

// For waiters the change waits until the shop is closed: while it is open, wage, desired wage,
// holidays, mood and cell all keep their old values. A cook takes the new figures in either state.
TEST(StaffManagement, APayChangeWhileOpenReachesTheCooksButNotTheWaiters) {
    struct Case {
        const char* kind;
        int open;
        bool applied;
    };
    for (const Case c :
         {Case{"waiter", 0, true}, Case{"waiter", 1, false}, Case{"cook", 0, true}, Case{"cook", 1, true}}) {
        SCOPED_TRACE(std::string(c.kind) + (c.open ? " open" : " closed"));
        StaffWorld w;
        WorldGame& g = *w.game;
        g.m_open = c.open;
        const bool waiter = std::string(c.kind) == "waiter";
        std::vector<StaffRecord> list;
        if (waiter)
            g.GetWaiterList(list);
        else
            g.GetCookList(list);
        ASSERT_EQ(list.size(), 1u);
        const int oldWage = list[0].hourlyWage;
        // The mood starts at 50, so the rise brings it to 100; a waiter in the open shop stays at
        // 50.
        list[0].hourlyWage = 2 * oldWage; // doubled pay: +50 on the mood
        list[0].desiredWage = 3000;
        list[0].holidays = 12;
        list[0].cell = {5, 6, 6, 7};
        list[0].comment = "promoted";
        if (waiter) {
            g.ApplyWaiterList(list);
            const CWaiter& x = *w.Waiter();
            EXPECT_EQ(x.m_hourlyWage, c.applied ? 2 * oldWage : oldWage);
            EXPECT_EQ(x.m_desiredWage, c.applied ? 3000 : 800);
            EXPECT_EQ(x.m_holidays, c.applied ? 12 : 0);
            EXPECT_EQ(x.m_satisfaction, c.applied ? 100 : 50);
            // The cell moves with the pay; the profile is not replaced.
            EXPECT_EQ(x.m_standbyCol, c.applied ? 5 : 3);
            EXPECT_EQ(x.m_standbyRow, c.applied ? 6 : 5);
            EXPECT_EQ(x.m_col, c.applied ? 5 : 3);
            // The comment serves as a marker: it would show up here if the waiter's whole profile
            // were replaced by the record. Only single fields are taken over, even when the shop
            // is closed.
            EXPECT_TRUE(x.GetProfile().comment.IsEmpty());
        } else {
            g.ApplyCookList(list);
            const CCook& x = *w.Cook();
            EXPECT_EQ(x.m_hourlyWage, 2 * oldWage);
            EXPECT_EQ(x.m_desiredWage, 3000);
            EXPECT_EQ(x.m_holidays, 12);
            EXPECT_EQ(x.m_satisfaction, 100);
            // A cook's whole record is taken over.
            EXPECT_EQ(x.GetProfile().comment, "promoted");
        }
    }
}

TEST(StaffManagement, ADismissedCooksDishesAreForgottenAndTheMenuGoesToTheFirstCook) {
    StaffWorld w;
    WorldGame& g = *w.game;
    StaffRecord second = w.Candidate("cook", w.CookFile(2), "Cal");
    ASSERT_TRUE(g.HireStaff(second));
    ASSERT_EQ(g.GetCookCount(), 2);
    const CString calFile = second.file;
    g.m_menu[0].cookInCharge = calFile;
    g.m_menu[1].cookInCharge.Empty();
    // Copied after the cook in charge was set, so each of the four copies below names Cal. Taken
    // any earlier, they would not, and the checks for cleared names would prove nothing.
    DishRecord dish = g.m_menu[0];
    w.Table()->m_orderedDishes = {dish};
    w.Table()->m_servedDishes = {dish};
    w.Waiter()->m_tray = {dish};
    w.Cook()->m_orders.push_back(CookOrder{dish, "table000004"});

    std::vector<StaffRecord> list;
    g.GetCookList(list);
    std::vector<StaffRecord> keep = list;
    FindRecord(list, calFile)->employed = 0;
    g.ApplyCookList(list);

    ASSERT_EQ(g.GetCookCount(), 1);
    EXPECT_EQ(w.Cook()->GetProfile().file, w.CookPath());
    // The first dish named Cal and the second nobody; both now name Ben, so a dish without a cook
    // is given one as well.
    EXPECT_EQ(g.m_menu[0].cookInCharge, w.CookPath());
    EXPECT_EQ(g.m_menu[1].cookInCharge, w.CookPath());
    // Dishes already ordered, served, on a tray or waiting with a cook are treated differently
    // from the menu: the name is emptied and not passed on to Ben.
    EXPECT_TRUE(w.Table()->m_orderedDishes[0].cookInCharge.IsEmpty());
    EXPECT_TRUE(w.Table()->m_servedDishes[0].cookInCharge.IsEmpty());
    EXPECT_TRUE(w.Waiter()->m_tray[0].cookInCharge.IsEmpty());
    EXPECT_TRUE(w.Cook()->m_orders.back().dish.cookInCharge.IsEmpty());

    // With every cook gone the menu names nobody.
    list.clear();
    g.GetCookList(list);
    list[0].employed = 0;
    g.ApplyCookList(list);
    EXPECT_EQ(g.GetCookCount(), 0);
    EXPECT_TRUE(g.m_menu[0].cookInCharge.IsEmpty());
}

// The colour follows the place in the list and wraps after eight. Amy at place 0 has 1, place 7
// has 8, and place 8 starts again with 1.
TEST(StaffManagement, NineWaitersWearTheEightColoursAndThenTheFirstAgain) {
    StaffWorld w;
    WorldGame& g = *w.game;
    std::vector<StaffRecord> list;
    g.GetWaiterList(list);
    for (int n = 2; n <= 9; ++n)
        list.push_back(w.Candidate("waiter", w.WaiterFile(n), "W"));
    g.ApplyWaiterList(list);
    std::vector<int> colours;
    for (const auto& x : g.m_waiters)
        colours.push_back(x->m_markerColor);
    EXPECT_EQ(colours, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 1}));
    // Each took a cell of its own.
    for (std::size_t i = 1; i < list.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(list[i].cell, list[j].cell);
}

TEST(StaffManagement, TheFloorPlanHandsOutTablesTheDoorAndTheTill) {
    StaffWorld w;
    WorldGame& g = *w.game;
    w.AddTable("table000010", {2, 3, 4, 7}, 4);
    CWaiter* bea = w.AddWaiter(4, 8);
    StaffRecord profile = bea->GetProfile();
    profile.file = w.WaiterFile(2);
    bea->SetProfile(profile);
    CWaiter& amy = *w.Waiter();

    // Builds a floor plan record from the three fields this test needs. The person is given by
    // file, the item by its own name.
    auto item = [](const char* kind, const char* name, const CString& person) {
        ItemRecord r;
        r.kind = kind;
        r.name = name;
        r.personInCharge = person;
        return r;
    };
    // Only tables take a waiter; a record of nobody's table or of nobody is
    // passed over.
    const std::vector<ItemRecord> items = {
        item("table", "table000004", profile.file),       item("table", "table000010", w.WaiterPath()),
        item("register", "register000003", profile.file), item("table", "table000099", profile.file),
        item("table", "table000004", "nobody.psn"),
    };
    std::vector<StaffRecord> staff;
    g.GetWaiterList(staff);
    // Door and till duties come from the staff records, tables from the item records. Both waiters
    // have the till here, so both keep the duty flag, but only one file can be the cashier's.
    staff[0].doorDuty = 0;
    staff[0].registerDuty = 1;
    staff[1].doorDuty = 1;
    staff[1].registerDuty = 1; // the last one on the till is the cashier
    g.ApplyWaiterAssignment(items, staff);

    EXPECT_EQ(amy.m_tables, std::vector<CString>{"table000010"});
    EXPECT_EQ(bea->m_tables, std::vector<CString>{"table000004"});
    EXPECT_EQ(w.Table()->m_waiterInCharge, profile.file);
    // The tables have changed hands, and each side must agree: the waiter lists the table and the
    // table names the waiter's file. The last item names an unknown person for table000004 and
    // must not take it away from Bea.
    EXPECT_EQ(g.m_tables[1]->m_waiterInCharge, w.WaiterPath());
    EXPECT_EQ(amy.m_entranceDuty, 0);
    EXPECT_EQ(amy.m_registerDuty, 1);
    EXPECT_EQ(bea->m_entranceDuty, 1);
    EXPECT_EQ(bea->m_registerDuty, 1);
    EXPECT_EQ(g.m_register->m_cashier, profile.file);
}

TEST(StaffManagement, RelinkingGivesEachListedTableItsWaiter) {
    StaffWorld w;
    WorldGame& g = *w.game;
    w.AddTable("table000010", {2, 3, 4, 7}, 4);
    CWaiter* bea = w.AddWaiter(4, 8);
    StaffRecord profile = bea->GetProfile();
    profile.file = w.WaiterFile(2);
    bea->SetProfile(profile);
    for (const auto& t : g.m_tables)
        t->m_waiterInCharge.Empty();
    w.Waiter()->m_tables = {"table000004"};
    // The links are rebuilt from the waiters' lists to the tables. An empty name and an unknown
    // table stand before the real one, so the loop has to skip them and go on, not stop at the
    // first it cannot find.
    bea->m_tables = {CString(), "table000099", "table000010"};
    g.RelinkTables();
    EXPECT_EQ(g.m_tables[0]->m_waiterInCharge, w.WaiterPath());
    EXPECT_EQ(g.m_tables[1]->m_waiterInCharge, profile.file);
}

TEST(StaffManagement, TheNextRotaTimeIsTheFirstMultipleOfTheIntervalLaterThanNow) {
    struct Case {
        int interval;
        int hour, minute, second;
        int next;
        const char* text;
    };
    // Intervals are hours and minutes in one number, so 130 means 90 minutes, and the multiples
    // count from midnight. An interval of 500 at 21:30 leads to 25:00, which is 01:00 the next
    // day. Seconds do not matter: at 11:00:45 the multiple 11:00 is no longer ahead, so 12:00
    // follows. An interval of 0 or below gives -1 and an empty text.
    const Case cases[] = {
        {100, 10, 30, 0, 1100, "11:00"}, {0, 10, 30, 0, -1, ""},      {500, 21, 30, 0, 100, "01:00"},
        {100, 11, 0, 45, 1200, "12:00"}, {30, 23, 45, 0, 0, "00:00"}, {130, 0, 0, 0, 130, "01:30"},
        {45, 1, 29, 59, 130, "01:30"},   {2400, 8, 0, 0, 0, "00:00"}, {-100, 10, 0, 0, -1, ""},
    };
    StaffWorld w;
    WorldGame& g = *w.game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        g.m_gameTime = CTime(2031, 3, 4, c.hour, c.minute, c.second);
        const std::vector<RotaEntry> rota = {{"Amy", 1}, {"Bea", 0}};
        // The old text shows that SetRota also overwrites it when there is no next time.
        CString text = "stale";
        g.SetRota(c.interval, text, rota);
        EXPECT_EQ(g.m_nextRotaTime, c.next);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(g.m_rotaInterval, c.interval);
        // GetRota adds to what the vector already holds, so a caller who wants only the rota must
        // pass an empty one. SetRota replaces instead: the game is reused for each case, yet Amy
        // and Bea come back only once.
        std::vector<RotaEntry> out = {{"kept", 0}};
        g.GetRota(out);
        EXPECT_EQ(out, (std::vector<RotaEntry>{{"kept", 0}, {"Amy", 1}, {"Bea", 0}}));
    }
}

TEST(StaffManagement, ACleaningOrderIsIgnoredWhileAContractRuns) {
    StaffWorld w;
    WorldGame& g = *w.game;
    for (const int active : {0, 1}) {
        SCOPED_TRACE(active);
        g.m_cleaningOrdered = 0;
        g.m_cleaningActive = active;
        g.m_cleaningDaysLeft = active ? 2 : 0;
        g.m_cleaningFee = active ? 3000 : 0;
        g.m_cleaningFirm = active ? "Old Firm" : "";
        // With a contract running, the order changes none of the five fields. Without one, the
        // days, fee and firm are taken over and the order is marked, but m_cleaningActive stays 0:
        // ordering does not start the contract by itself.
        g.OrderCleaning(1, 5, 12000, "Sparkle");
        EXPECT_EQ(g.m_cleaningOrdered, active ? 0 : 1);
        EXPECT_EQ(g.m_cleaningDaysLeft, active ? 2 : 5);
        EXPECT_EQ(g.m_cleaningFee, active ? 3000 : 12000);
        EXPECT_EQ(g.m_cleaningFirm, active ? "Old Firm" : "Sparkle");
        EXPECT_EQ(g.m_cleaningActive, active);
    }
}
