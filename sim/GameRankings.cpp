// The magazines' rankings at each period end, and the promotion through the
// restaurant's levels.
#include "sim/Game.h"

#include "data/AppSettings.h"
#include "data/DataLine.h"
#include "data/GlobalInfo.h"
#include "data/Magazine.h"
#include "data/ShopSite.h"
#include "data/TextFunctions.h"
#include "fw/MessageService.h"
#include "fw/StringTable.h"
#include "sim/Cook.h"
#include "sim/RankingDialogs.h"
#include "sim/SimMath.h"
#include "sim/Waiter.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int kRankingMs = 180000;
constexpr int kPromotionNoticeMs = 10000;
// Index of the one figure where a small value is good. RankEntries sorts it ascending and all the
// others descending.
constexpr int kBestPlaceFigure = 8;
// Stands in for a best place of 0 in the restaurant's own figures. It sorts behind rivals with
// places 1 to 100 but ahead of those given 999.
constexpr int kNeverPlaced = 101;
constexpr int kRivalNeverPlaced = 999;
constexpr int kEntries = 1 + CMagazine::kShops;

CString Decimal(int value) {
    CString text;
    text.Format("%d", value);
    return text;
}

// One ranking: the restaurant (entry 0) and the forty rivals, placed figure
// by figure; the places add up and the lowest total ranks first. Returns the
// entries in ranking order.
std::vector<int> RankEntries(const std::array<int, MagazineShop::kFigures>& own, const CMagazine& magazine,
                             int figures, std::vector<int>& ownPlaces) {
    std::vector<std::array<int, MagazineShop::kFigures>> values(kEntries);
    values[0] = own;
    for (int k = 1; k < kEntries; ++k) {
        const MagazineShop& shop = magazine.m_shops[static_cast<std::size_t>(k - 1)];
        for (int f = 0; f < figures; ++f) {
            // The + 1 makes high itself reachable: low 3 and high 5 draw from three values, 3 to
            // 5.
            int v = shop.low[f] + Random(shop.high[f] - shop.low[f] + 1);
            if (f == kBestPlaceFigure && v == 0)
                v = kRivalNeverPlaced;
            values[static_cast<std::size_t>(k)][static_cast<std::size_t>(f)] = v;
        }
    }
    std::vector<int> totals(kEntries, 0);
    ownPlaces.assign(static_cast<std::size_t>(figures), 0);
    std::vector<int> order(kEntries);
    for (int f = 0; f < figures; ++f) {
        // Back to entry order before each sort; otherwise ties would be settled by the previous
        // figure's placing.
        std::iota(order.begin(), order.end(), 0);
        // Among equal values the earlier entry places first, so the
        // restaurant keeps a tie.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int va = values[static_cast<std::size_t>(a)][static_cast<std::size_t>(f)];
            const int vb = values[static_cast<std::size_t>(b)][static_cast<std::size_t>(f)];
            return f == kBestPlaceFigure ? va < vb : va > vb;
        });
        for (int p = 0; p < kEntries; ++p) {
            const int entry = order[static_cast<std::size_t>(p)];
            totals[static_cast<std::size_t>(entry)] += p + 1;
            if (entry == 0)
                ownPlaces[static_cast<std::size_t>(f)] = p + 1;
        }
    }
    // The same reset lets the restaurant win a tie on totals too. Places 1 and 3 total 4 and beat
    // places 2 and 3, which total 5.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return totals[static_cast<std::size_t>(a)] < totals[static_cast<std::size_t>(b)];
    });
    return order;
}

// Fills the rows and the sentence; the restaurant's place, 0 when it is not
// among the first twenty.
int FillRows(CMagazineRankingDialog& dialog, const std::vector<int>& order, const CMagazine& magazine,
             const CString& ownName) {
    int place = 0;
    for (int row = 0; row < CMagazineRankingDialog::kRows; ++row) {
        const int entry = order[static_cast<std::size_t>(row)];
        dialog.m_rowRanks[static_cast<std::size_t>(row)] = Decimal(row + 1);
        dialog.m_rowNames[static_cast<std::size_t>(row)] =
            entry == 0 ? ownName : magazine.m_shops[static_cast<std::size_t>(entry - 1)].name;
        if (entry == 0)
            place = row + 1;
    }
    dialog.m_rankSentence = place > 0 ? FormatMessage1(LoadStringId(609), Decimal(place)) : LoadStringId(610);
    dialog.m_playerRow = place;
    return place;
}

// Here 0 means no place yet, and lower is better. From 0, a place of 12 gives 12, a later 15
// leaves it, and 7 replaces it; a place of 0 changes nothing.
void KeepBest(std::int32_t& best, int place) {
    if (place > 0)
        best = best == 0 ? place : std::min(best, place);
}

} // namespace

void CGame::RankShops() {
    // Declared before the references below because they may bind to it when there is no site.
    const CMagazine emptyMagazine;
    const CMagazine& community = m_site ? m_site->m_siteMagazine : emptyMagazine;
    const CMagazine& area = m_site ? m_site->m_defaultMagazine : emptyMagazine;
    CCommunityRankDialog communityDialog;
    CAreaRankDialog areaDialog;
    communityDialog.m_magazineName = community.m_name;
    communityDialog.m_magazinePicture = community.m_image;
    areaDialog.m_magazineName = area.m_name;
    areaDialog.m_magazinePicture = area.m_image;

    // The index of each figure must match the one used in the rivals' low and high ranges.
    std::array<int, MagazineShop::kFigures> own{};
    own[0] = m_periodSales;
    own[1] = m_profit;
    std::int32_t allGuests = 0;
    for (std::int32_t g : m_guestsAllTime)
        allGuests = WrapAdd(allGuests, g);
    own[2] = allGuests;
    own[3] = SumGuestsThisPeriod();
    own[4] = DivOrZero(m_figures[FIG_LOCAL_EVAL_SUM], m_figures[FIG_LOCAL_EVAL_COUNT]);
    std::int32_t tech = 0;
    for (const auto& cook : m_cooks)
        tech = WrapAdd(tech, cook->m_tech);
    own[5] = DivOrZero(tech, static_cast<std::int32_t>(m_cooks.size()));
    std::int32_t power = 0;
    for (const auto& waiter : m_waiters)
        power = TruncToInt(power + waiter->m_power);
    own[6] = DivOrZero(power, static_cast<std::int32_t>(m_waiters.size()));
    own[7] = m_figures[FIG_BSIMPACT];
    // Taken before KeepBest runs below, so a ranking counts the best place from earlier periods
    // and not its own result. A raw 0 would sort as the best value of all.
    own[8] = m_figures[FIG_JMAX] != 0 ? m_figures[FIG_JMAX] : kNeverPlaced;
    own[9] = DivOrZero(m_figures[FIG_OUTSIDE_EVAL_SUM], m_figures[FIG_OUTSIDE_EVAL_COUNT]);

    std::vector<int> places;
    // Nine figures, 0 to 8, so own[9] has no effect on this ranking. Figures 7 and 8 count towards
    // the total, but their places are not passed to the dialog.
    std::vector<int> order = RankEntries(own, community, 9, places);
    for (int f = 0; f < 7; ++f)
        communityDialog.m_categoryPlaces.push_back(Decimal(places[static_cast<std::size_t>(f)]));
    const int communityPlace = FillRows(communityDialog, order, community, m_restaurantName);
    m_figures[FIG_JRANK] = communityPlace;
    KeepBest(m_figures[FIG_JMAX], communityPlace);
    RunTimedDialog(&communityDialog, kRankingMs);

    // Only the best place differs between the magazines; the other figures are reused as they
    // stand.
    own[8] = m_figures[FIG_LMAX] != 0 ? m_figures[FIG_LMAX] : kNeverPlaced;
    order = RankEntries(own, area, 10, places);
    for (int f = 0; f < 7; ++f)
        areaDialog.m_categoryPlaces.push_back(Decimal(places[static_cast<std::size_t>(f)]));
    // The tenth figure counts only in this ranking and follows the seven shared categories as the
    // eighth entry.
    areaDialog.m_categoryPlaces.push_back(Decimal(places[9]));
    const int areaPlace = FillRows(areaDialog, order, area, m_restaurantName);
    m_figures[FIG_LRANK] = areaPlace;
    KeepBest(m_figures[FIG_LMAX], areaPlace);
    RunTimedDialog(&areaDialog, kRankingMs);
}

// Climbs from the current level for as long as the next level's conditions hold, so one call can
// raise it by several. FIG_LEVEL is written only when it rises, after the loop, and failed
// conditions never lower it.
void CGame::CheckPromotion() {
    CMagazineRatingDialog dialog;
    const int level = m_figures[FIG_LEVEL];
    // A level a script set out of range is taken as the nearest real one.
    int reached = std::clamp(level, 0, 5);
    auto holds = [this](const CString& text) {
        CTokenArray words(text);
        return EvalCondition(words) != 0;
    };
    while (reached < 5) {
        // rank[reached] holds the conditions for leaving level reached, so index 0 leads to level
        // 1.
        const CStringArray* lines = m_context.global ? &m_context.global->rank[reached] : nullptr;
        CString joined;
        for (int i = 0; lines && i < lines->GetSize(); ++i) {
            joined += (*lines)[i];
            joined += " && ";
        }
        // Completes the && left by the last condition: A and B become "A && B &&  1 == 1". An
        // empty list leaves just the comparison.
        joined += " 1 == 1";
        if (holds(joined)) {
            ++reached;
            continue;
        }
        // Tests the conditions of the first unmet level one by one, for the dialog's flags. Lines
        // beyond kConditions still count for promotion but get no flag.
        for (int i = 0; lines && i < lines->GetSize() && i < CMagazineRatingDialog::kConditions; ++i)
            dialog.m_flags[static_cast<std::size_t>(i)] = holds((*lines)[i]) ? 1 : 0;
        break;
    }
    // At the top level the loop sets no flags, as there is no next level to test.
    if (reached == 5)
        dialog.m_flags.fill(1);
    if (reached > level) {
        PlayWave(m_context.settings ? m_context.settings->FindSoundFile("rankup.wav") : CString());
        ShowTimedMessage(LoadStringId(611), MB_ICONEXCLAMATION, kPromotionNoticeMs);
        m_figures[FIG_LEVEL] = reached;
    }
    // Must follow the promotion above, so that a level just reached counts as the best.
    m_figures[FIG_BEST_LEVEL] = std::max(m_figures[FIG_BEST_LEVEL], m_figures[FIG_LEVEL]);
    dialog.m_grade = m_figures[FIG_LEVEL];
    dialog.m_gradeText = dialog.m_grade <= 0 ? CString("--") : Decimal(dialog.m_grade);
    RunTimedDialog(&dialog, kRankingMs);
}
