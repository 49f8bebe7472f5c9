// The magazines' rankings at the period end: the restaurant placed among
// forty rivals figure by figure, its best places kept, the dialogs filled.
#include "tests/sim/RestaurantWorld.h"

#include "fw/StringTable.h"
#include "sim/RankingDialogs.h"

#include <gtest/gtest.h>

namespace {

constexpr int kFigures = MagazineShop::kFigures;

// Every rival of the magazine gets the ranges from the function.
void SetRivals(CMagazine& magazine, const std::function<void(int rival, int* low, int* high)>& ranges) {
    for (int k = 0; k < CMagazine::kShops; ++k) {
        MagazineShop& shop = magazine.m_shops[static_cast<std::size_t>(k)];
        shop.name.Format("rival%02d", k + 1);
        ranges(k + 1, shop.low, shop.high);
    }
}

// Rivals 1..better are better than a middling restaurant in every figure;
// the others are worse.
void BetterRivals(CMagazine& magazine, int better) {
    SetRivals(magazine, [better](int k, int* low, int* high) {
        for (int f = 0; f < kFigures; ++f) {
            const bool ahead = k <= better;
            low[f] = high[f] = f == 8 ? (ahead ? 1 : 0) : (ahead ? 1000 : 0);
        }
    });
}

// A world whose restaurant has 500 in every figure of its own.
struct RankedWorld {
    RankedWorld() {
        WorldGame& g = *w.game;
        g.m_restaurantName = "Korvel";
        g.m_periodSales = 500;
        g.m_profit = 500;
        g.m_guestsAllTime[0] = 500;
        g.m_guestsPeriod[0][0] = 500;
        g.Figure(FIG_LOCAL_EVAL_SUM) = 500;
        g.Figure(FIG_LOCAL_EVAL_COUNT) = 1;
        g.Figure(FIG_OUTSIDE_EVAL_SUM) = 500;
        g.Figure(FIG_OUTSIDE_EVAL_COUNT) = 1;
        g.Figure(FIG_BSIMPACT) = 500;
        w.Cook()->m_tech = 500;
        w.Waiter()->m_power = 500.0;
    }
    template <class Dialog> const Dialog* Shown(int index = 0) const {
        int seen = 0;
        for (const auto& run : w.ui.Dialogs())
            if (const auto* d = dynamic_cast<const Dialog*>(run.dialog.get()))
                if (seen++ == index)
                    return d;
        return nullptr;
    }
    RestaurantWorld w;
};

} // namespace

TEST(Rankings, ThePlaceSentenceAndBestPlaceOfEachMagazine) {
    struct Case {
        int better;     // rivals ahead in every figure
        int bestBefore; // jmax and lmax before
        int place;
        int bestAfter;
    };
    for (const Case c : {Case{0, 0, 1, 1}, Case{4, 3, 5, 3}, Case{4, 0, 5, 5}, Case{20, 7, 0, 7}}) {
        RankedWorld fresh;
        RestaurantWorld& w = fresh.w;
        WorldGame& g = *w.game;
        BetterRivals(w.floor->m_siteMagazine, c.better);
        BetterRivals(w.floor->m_defaultMagazine, c.better);
        g.Figure(FIG_JMAX) = c.bestBefore;
        g.Figure(FIG_LMAX) = c.bestBefore;
        g.RankShops();
        EXPECT_EQ(g.Figure(FIG_JRANK), c.place) << c.better;
        EXPECT_EQ(g.Figure(FIG_LRANK), c.place) << c.better;
        EXPECT_EQ(g.Figure(FIG_JMAX), c.bestAfter) << c.better;
        EXPECT_EQ(g.Figure(FIG_LMAX), c.bestAfter) << c.better;

        const CCommunityRankDialog* community = fresh.Shown<CCommunityRankDialog>();
        const CAreaRankDialog* area = fresh.Shown<CAreaRankDialog>();
        ASSERT_NE(community, nullptr);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(community->m_playerRow, c.place);
        EXPECT_EQ(community->m_categoryPlaces.size(), 7u);
        EXPECT_EQ(area->m_categoryPlaces.size(), 8u);
        CString place;
        place.Format("%d", c.better + 1);
        for (const CString& p : area->m_categoryPlaces)
            EXPECT_EQ(p, place);
        if (c.place > 0) {
            EXPECT_EQ(community->m_rankSentence, FormatMessage1(LoadStringId(609), place));
            EXPECT_EQ(community->m_rowNames[static_cast<std::size_t>(c.place - 1)], "Korvel");
        } else {
            EXPECT_EQ(community->m_rankSentence, LoadStringId(610));
        }
        EXPECT_EQ(community->m_rowNames[0], c.better > 0 ? CString("rival01") : CString("Korvel"));
        EXPECT_EQ(community->m_rowRanks[19], "20");
        // Both run three minutes at most.
        for (const auto& run : w.ui.Dialogs())
            EXPECT_EQ(run.milliseconds, 180000);
    }
}

TEST(Rankings, ARangeUpsideDownGivesItsLowEnd) {
    // Every rival "10 to 5" in sales: exactly 10, so 9 comes last and 11 first.
    for (const auto& [sales, place] : {std::pair{9, "41"}, std::pair{11, "1"}}) {
        RankedWorld fresh;
        SetRivals(fresh.w.floor->m_siteMagazine, [](int, int* low, int* high) {
            low[0] = 10;
            high[0] = 5;
        });
        fresh.w.game->m_periodSales = sales;
        fresh.w.game->RankShops();
        EXPECT_EQ(fresh.Shown<CCommunityRankDialog>()->m_categoryPlaces[0], place) << sales;
    }
}

TEST(Rankings, TheWaitersPowerIsAddedWholeNumbersAtATime) {
    // 1.5 and 0.5: the running sum is 1 after both, so the average is 0 and
    // a rival field of 1 is ahead.
    RankedWorld fresh;
    fresh.w.Waiter()->m_power = 1.5;
    fresh.w.AddWaiter(4, 6)->m_power = 0.5;
    SetRivals(fresh.w.floor->m_siteMagazine, [](int, int* low, int* high) { low[6] = high[6] = 1; });
    fresh.w.game->RankShops();
    EXPECT_EQ(fresh.Shown<CCommunityRankDialog>()->m_categoryPlaces[6], "41");
}

TEST(Rankings, ANeverPlacedRestaurantBeatsRivalsThatNeverPlacedEither) {
    // Everything equal but the best place: the rivals' 0 counts as 999 and
    // the restaurant's missing best place as 101, so it wins that figure
    // and the whole ranking; rivals with a best place of 100 beat it there.
    for (const auto& [rivalBest, firstRow] : {std::pair{0, "Korvel"}, std::pair{100, "rival01"}}) {
        RankedWorld fresh;
        WorldGame& g = *fresh.w.game;
        SetRivals(fresh.w.floor->m_siteMagazine, [rivalBest = rivalBest](int, int* low, int* high) {
            for (int f = 0; f < kFigures; ++f)
                low[f] = high[f] = f == 8 ? rivalBest : 0;
        });
        g.m_periodSales = g.m_profit = 0;
        g.m_guestsAllTime[0] = g.m_guestsPeriod[0][0] = 0;
        g.Figure(FIG_LOCAL_EVAL_SUM) = g.Figure(FIG_OUTSIDE_EVAL_SUM) = g.Figure(FIG_BSIMPACT) = 0;
        fresh.w.Cook()->m_tech = 0;
        fresh.w.Waiter()->m_power = 0.0;
        g.RankShops();
        const CCommunityRankDialog* d = fresh.Shown<CCommunityRankDialog>();
        EXPECT_EQ(d->m_rowNames[0], firstRow) << rivalBest;
    }
}

// ---- Promotion ------------------------------------------------------------------

TEST(Promotion, TheLevelClimbsWhileTheListsHold) {
    struct Case {
        int level;
        std::vector<std::vector<const char*>> lists; // [rank1] ..
        int reached;
        std::array<int, 14> flags;
        int sounds;
    };
    std::array<int, 14> all;
    all.fill(1);
    const Case cases[] = {
        // Lists 1 and 2 hold, list 3 fails on its second line. The level
        // the lists read is still the old one while the check climbs.
        {0,
         {{"funds > 0"}, {"funds > 0", "level == 0"}, {"funds > 0", "funds < 0", "level == 0"}},
         2,
         {1, 0, 1},
         1},
        // An empty list always holds.
        {0, {{}, {"funds < 0"}}, 1, {0}, 1},
        // Nothing holds: no promotion, no sound.
        {0, {{"funds < 0"}}, 0, {0}, 0},
        // The top level reads no list and sets every flag.
        {5, {{"funds < 0"}}, 5, all, 0},
    };
    for (const Case& c : cases) {
        RestaurantWorld w;
        w.game->Figure(FIG_LEVEL) = c.level;
        for (std::size_t i = 0; i < c.lists.size(); ++i)
            for (const char* line : c.lists[i])
                w.global.rank[i].Add(CString(line));
        w.game->CheckPromotion();
        EXPECT_EQ(w.game->Figure(FIG_LEVEL), c.reached) << c.level;
        EXPECT_EQ(w.game->Figure(FIG_BEST_LEVEL), c.reached);
        EXPECT_EQ(w.SoundCount("rankup.wav"), c.sounds);
        EXPECT_EQ(w.NoticeCount(611), c.sounds);
        const CMagazineRatingDialog* shown = nullptr;
        for (const auto& run : w.ui.Dialogs())
            if (const auto* d = dynamic_cast<const CMagazineRatingDialog*>(run.dialog.get()))
                shown = d;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->m_grade, c.reached);
        EXPECT_EQ(shown->m_gradeText,
                  c.reached == 0 ? CString("--") : CString(std::to_string(c.reached).c_str()));
        EXPECT_EQ(shown->m_flags, c.flags) << c.level;
    }
}

TEST(Promotion, OnlyTheFirstFourteenLinesAreFlagged) {
    RestaurantWorld w;
    w.global.rank[0].Add(CString("funds < 0"));
    for (int i = 1; i < 20; ++i)
        w.global.rank[0].Add(CString(i % 2 ? "funds > 0" : "funds < 0"));
    w.game->CheckPromotion();
    const CMagazineRatingDialog* shown = nullptr;
    for (const auto& run : w.ui.Dialogs())
        if (const auto* d = dynamic_cast<const CMagazineRatingDialog*>(run.dialog.get()))
            shown = d;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->m_flags, (std::array<int, 14>{0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(w.game->Figure(FIG_LEVEL), 0);
}

TEST(Promotion, ARestaurantMeetingLevelOneRisesAtThePeriodEnd) {
    RestaurantWorld w;
    WorldGame& g = *w.game;
    w.global.rank[0].Add(CString("funds > 0"));
    w.global.rank[1].Add(CString("funds < 0"));
    // Sunday night, the shop shut: midnight ends the period.
    g.m_gameTime = CTime(2031, 3, 9, 23, 58, 0);
    g.m_weekday = 7;
    g.m_dayNumber = 7;
    ASSERT_TRUE(w.RunUntil([&] { return g.m_weekday == 1; }, 100));
    EXPECT_EQ(g.Figure(FIG_LEVEL), 1);
    std::vector<std::string> kinds;
    for (const auto& run : w.ui.Dialogs())
        kinds.push_back(run.dialog->GetKind());
    const std::vector<std::string> expected = {"periodreport", "communityrank", "arearank", "message",
                                               "magazinerank"};
    EXPECT_EQ(kinds, expected);
}
