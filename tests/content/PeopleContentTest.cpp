// The people and the furniture of the sample restaurant: guests and their
// parties, the staff candidates, the uniforms, and the tables, decorations
// and equipment of the two catalogues. Files are found the way the game
// finds them (the visitor, image and catalogue searches with the game folder
// as program folder) and read with the game's own line reader; pictures are
// loaded with the game's archive loader.
#include "tests/content/ContentCheck.h"

#include "data/AppSettings.h"
#include "data/DataLine.h"
#include "fw/FileSystem.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"
#include "gfx/PatternStore.h"
#include "tools/art/Palette.h"
#include "tools/art/SiteLayout.h"

#include <cstdio>
#include <map>
#include <set>

namespace {

constexpr int kFrames = 3;      // pictures per walking direction in every sheet
using art::kCellWidth;          // the sites' floor cells
using art::kStepX;              // one column or row step across the screen
constexpr int kSheetSlot = 100; // where named sheets go in the game

using content::KeyLine;
using content::ReadSections;
using content::Sections;

int KeyInt(const Sections& s, const char* section, const char* key, int word = 1) {
    CTokenArray w = KeyLine(s, section, key);
    return w.GetSize() > word ? ParseInt(w[word]) : -1;
}

// The last line of a section that is neither a key line nor an '@' line: the
// picture or sheet the readers take ("the last one wins").
CString PlainLine(const Sections& s, const char* section) {
    CString found;
    auto it = s.find(section);
    if (it != s.end())
        for (const CString& line : it->second)
            if (!IsKeyLine(line) && line.view().front() != '@')
                found = line;
    return found;
}

std::string Utf8(const CString& s) {
    return std::string(s.view());
}

class PeopleContent : public ::testing::Test {
protected:
    void SetUp() override {
        PatFreeFrom(0);
        m_game = fw::FromOsPath(content::GameDir().string());
        m_settings.SetProgramFolder(m_game);
        for (int i = 0; i < CAppSettings::kDirectoryListCount; ++i) {
            auto list = static_cast<CAppSettings::DirectoryList>(i);
            m_settings.SetDirectoryList(list,
                                        fw::JoinPath(m_game, CAppSettings::DirectoryDefaultFolder(list)));
        }
    }
    void TearDown() override {
        PatFreeFrom(0);
        EXPECT_EQ(messages.Count(), 0u) << "a search or load told the player something";
    }

    CString Folder(const char* sub) const { return fw::JoinPath(m_game, sub); }
    // The files of a folder matching a pattern, as the catalogue scans list them.
    std::vector<CString> Scan(const char* sub, const char* pattern) const {
        std::vector<CString> paths;
        for (const CString& name : fw::FindFiles(fw::JoinPath(Folder(sub), pattern)))
            paths.push_back(fw::JoinPath(Folder(sub), name));
        return paths;
    }
    // Loads a sheet the way the pattern catalogue does; the picture count.
    int LoadSheet(const CString& name, int slot = kSheetSlot, int most = 512) {
        CString path = m_settings.FindImageFile(name);
        return path.IsEmpty() ? -1 : PatEntryDARFile(slot, most, path);
    }
    Sections Read(const CString& path) {
        Sections s;
        EXPECT_TRUE(ReadSections(path, &s)) << Utf8(path);
        return s;
    }

    CRecordingMessageService messages;
    CScopedMessageService scope{&messages};
    CString m_game;
    CAppSettings m_settings;
};

// --------------------------------------------------------------- guests

TEST_F(PeopleContent, EveryGuestTypeHasAPartyFile) {
    // Types 1..17 come from the street and reservations; 99 is the special
    // visitor of the event scripts.
    std::vector<int> types;
    for (int n = 1; n <= 17; ++n)
        types.push_back(n);
    types.push_back(99);
    for (int n : types) {
        char folder[16];
        std::snprintf(folder, sizeof folder, "visitor\\VIS%02d", n);
        EXPECT_FALSE(Scan(folder, "*.grp").empty()) << folder;
    }
}

TEST_F(PeopleContent, EveryPartyMemberIsFoundAndEveryPartyFitsATable) {
    int parties = 0;
    for (int n = 1; n <= 99; ++n) {
        char folder[16];
        std::snprintf(folder, sizeof folder, "visitor\\VIS%02d", n);
        for (const CString& grp : Scan(folder, "*.grp")) {
            ++parties;
            Sections s = Read(grp);
            ASSERT_TRUE(s.count("[group]")) << Utf8(grp);
            const auto& members = s["[group]"];
            // The largest table seats four; a party must fit one.
            EXPECT_GE(members.size(), 1u) << Utf8(grp);
            EXPECT_LE(members.size(), 4u) << Utf8(grp);
            for (const CString& m : members)
                EXPECT_FALSE(m_settings.FindVisitorFile(m).IsEmpty()) << Utf8(grp) << ": " << Utf8(m);
        }
    }
    EXPECT_GE(parties, 18);
}

TEST_F(PeopleContent, GuestCharacterFilesWalkSitAndCarryTheirValues) {
    static const char* const kKeys[] = {"*quick", "*size",  "*hope",  "*taste", "*stay", "*money", "*hungry",
                                        "*grade", "*speed", "*fresh", "*clean", "*bear", "*deep",  "*trend"};
    const std::vector<CString> files = Scan("visitor", "*.vis");
    ASSERT_GE(files.size(), 17u);
    for (const CString& path : files) {
        SCOPED_TRACE(Utf8(path));
        Sections s = Read(path);
        CTokenArray anim = KeyLine(s, "[image]", "*animation");
        ASSERT_GE(anim.GetSize(), 2);
        for (int i = 1; i < anim.GetSize(); ++i) {
            EXPECT_GE(ParseInt(anim[i]), 0);
            EXPECT_LT(ParseInt(anim[i]), kFrames);
        }
        // The "@" line: frames per direction and the step delay.
        CTokenArray at;
        for (const CString& line : s["[image]"])
            if (line.view().front() == '@')
                at = CTokenArray(line);
        ASSERT_GE(at.GetSize(), 3);
        EXPECT_EQ(ParseInt(at[1]), kFrames);
        EXPECT_GT(ParseInt(at[2]), 0);
        // Four walking blocks, then the four seated pictures.
        EXPECT_EQ(LoadSheet(PlainLine(s, "[image]")), 4 * kFrames + 4);
        for (const char* key : kKeys)
            EXPECT_GE(KeyLine(s, "[setting]", key).GetSize(), 2) << key;
        // A guest whose hunger is 40 or more never comes in. Hunger is the
        // base, a roll of -20..20 and the hour's share (0 at meal times), so
        // a base of 20 or more would turn most guests away at lunch.
        EXPECT_LT(KeyInt(s, "[setting]", "*hungry"), 20);
        PatFreeFrom(0);
    }
}

TEST_F(PeopleContent, SeatedGuestsCoverTheChairTheyStandFor) {
    // A seated guest's picture replaces the chair, placed by the same bottom
    // centre, so both are exactly one cell box wide.
    ASSERT_EQ(LoadSheet("table4.dar"), 6);
    for (int p = 2; p < 6; ++p)
        EXPECT_EQ(PatGetWidth(kSheetSlot + p), kCellWidth);
    for (const CString& path : Scan("visitor", "*.vis")) {
        Sections s = Read(path);
        ASSERT_EQ(LoadSheet(PlainLine(s, "[image]"), 200), 4 * kFrames + 4);
        const int h = PatGetHeight(200);
        for (int p = 0; p < 4 * kFrames; ++p)
            EXPECT_EQ(PatGetHeight(200 + p), h) << Utf8(path) << " picture " << p;
        for (int p = 4 * kFrames; p < 4 * kFrames + 4; ++p)
            EXPECT_EQ(PatGetWidth(200 + p), kCellWidth) << Utf8(path) << " seated picture " << p;
    }
}

// ---------------------------------------------------------------- staff

struct CandidateRule {
    const char* folder;
    const char* kind;
    int sheetPictures; // waiters: walking and carrying; cooks: walking
    unsigned minimum;  // candidates besides the special ones
};

const CandidateRule kCandidates[] = {
    {"waiter", "waiter", 8 * kFrames, 5},
    {"cook", "cook", 4 * kFrames, 3},
};

TEST_F(PeopleContent, CandidatesOfBothSexesWithNamePayFaceAndSheet) {
    for (const CandidateRule& rule : kCandidates) {
        std::set<int> sexes;
        unsigned regular = 0, special = 0;
        for (const CString& path : Scan(rule.folder, "*.psn")) {
            SCOPED_TRACE(Utf8(path));
            const std::string name = content::Lower(fw::ToOsText(path));
            const std::string file = name.substr(name.find_last_of('\\') + 1);
            (file.rfind("qmx", 0) == 0 ? special : regular) += 1;
            Sections s = Read(path);
            CTokenArray display = KeyLine(s, "[preview]", "*name");
            ASSERT_GE(display.GetSize(), 2);
            EXPECT_GE(display[1].view().size(), 4u) << "a Chinese name of two characters or more";
            EXPECT_GT(KeyInt(s, "[preview]", "*supply"), 0);
            EXPECT_GT(KeyInt(s, "[preview]", "*age"), 15);
            EXPECT_GE(KeyInt(s, "[preview]", "*nensu"), 0);
            const int sex = KeyInt(s, "[preview]", "*sex");
            EXPECT_TRUE(sex == 0 || sex == 1);
            sexes.insert(sex);
            // The face the hiring page shows, loaded as its chooser does.
            EXPECT_EQ(LoadSheet(PlainLine(s, "[preview]"), 4000, 1), 1);
            ASSERT_TRUE(s.count("[comment]"));
            EXPECT_FALSE(s["[comment]"].empty());
            ASSERT_EQ(s["[class]"].size(), 1u);
            EXPECT_EQ(Utf8(s["[class]"][0]), rule.kind);
            EXPECT_EQ(LoadSheet(PlainLine(s, "[image]")), rule.sheetPictures);
            EXPECT_GE(KeyLine(s, "[image]", "*animation").GetSize(), 2);
            EXPECT_GE(KeyInt(s, "[setting]", "*power"), 0);
            PatFreeFrom(0);
        }
        EXPECT_GE(regular, rule.minimum) << rule.folder;
        EXPECT_EQ(sexes, (std::set<int>{0, 1})) << rule.folder;
        if (std::string(rule.folder) == "waiter") {
            EXPECT_GE(special, 1u) << "the special candidate";
        }
    }
}

TEST_F(PeopleContent, CookSkillsNameALevel) {
    for (const CString& path : Scan("cook", "*.psn")) {
        Sections s = Read(path);
        int skills = 0;
        for (const CString& line : s["[setting]"]) {
            CTokenArray w(line);
            if (w.GetSize() > 0 &&
                (LowerKey(w[0]) == CString("*jtec") || LowerKey(w[0]) == CString("*jtech"))) {
                ++skills;
                ASSERT_EQ(w.GetSize(), 3) << Utf8(path);
                EXPECT_GE(ParseInt(w[2]), 0);
                EXPECT_LE(ParseInt(w[2]), 20);
            }
        }
        EXPECT_GE(skills, 1) << Utf8(path);
    }
}

TEST_F(PeopleContent, TwoUniformsForEachSexDressAWaitersSheet) {
    for (const char* pattern : {"man*.uni", "wom*.uni"}) {
        const std::vector<CString> files = Scan("uniform", pattern);
        EXPECT_GE(files.size(), 2u) << pattern;
        for (const CString& path : files) {
            SCOPED_TRACE(Utf8(path));
            Sections s = Read(path);
            EXPECT_GE(KeyInt(s, "[preview]", "*grade"), 0);
            EXPECT_GE(KeyInt(s, "[preview]", "*trend"), 0);
            EXPECT_EQ(LoadSheet(PlainLine(s, "[preview]"), 4000, 1), 1);
            // A uniform replaces a waiter's whole sheet, tray pictures and all.
            ASSERT_EQ(s["[image]"].size(), 1u);
            EXPECT_EQ(LoadSheet(s["[image]"][0]), 8 * kFrames);
            PatFreeFrom(0);
        }
    }
}

// ------------------------------------------------------------ furniture

// The width of the union of the cell boxes of a cols x rows block.
int UnionWidth(int cols, int rows) {
    return (cols + rows - 2) * kStepX + kCellWidth;
}

struct Catalogue {
    const char* folder;
    std::set<std::string> kinds;
};

const Catalogue kCatalogues[] = {
    {"TabItem", {"table", "interior"}},
    {"equitem", {"toilet", "kitchen", "register"}},
};

TEST_F(PeopleContent, CatalogueEntriesHavePreviewSheetAndCells) {
    std::set<std::string> kinds;
    std::set<int> grades, tableSeats;
    for (const Catalogue& cat : kCatalogues)
        for (int grade = 0; grade <= 6; ++grade) {
            char pattern[16];
            std::snprintf(pattern, sizeof pattern, "R%d*.itm", grade);
            for (const CString& path : Scan(cat.folder, pattern)) {
                SCOPED_TRACE(Utf8(path));
                grades.insert(grade);
                Sections s = Read(path);
                ASSERT_EQ(s["[class]"].size(), 1u);
                const std::string kind = Utf8(s["[class]"][0]);
                EXPECT_TRUE(cat.kinds.count(kind)) << kind;
                kinds.insert(kind);
                EXPECT_GE(KeyLine(s, "[preview]", "*name").GetSize(), 2);
                EXPECT_EQ(KeyLine(s, "[preview]", "*comment").GetSize(), 2) << "the comment is one word";
                EXPECT_GT(KeyInt(s, "[preview]", "*price"), 0);
                EXPECT_EQ(LoadSheet(PlainLine(s, "[preview]"), 4000, 1), 1);
                const int w = KeyInt(s, "[preview]", "*frame", 1), h = KeyInt(s, "[preview]", "*frame", 2);
                ASSERT_GT(w, 0);
                ASSERT_GT(h, 0);
                const int pictures = kind == "table" ? 6 : (kind == "kitchen" ? 8 : 4);
                ASSERT_EQ(LoadSheet(PlainLine(s, "[image]")), pictures);
                if (kind == "table") {
                    // Seats inside the frame, the top where no seat is.
                    std::vector<std::vector<int>> taken(h, std::vector<int>(w, 0));
                    int seats = 0;
                    for (const CString& line : s["[image]"]) {
                        CTokenArray t(line);
                        if (line.view().substr(0, 2) != "*c")
                            continue;
                        ASSERT_GE(t.GetSize(), 6);
                        const int x = ParseInt(t[1]), y = ParseInt(t[2]), side = ParseInt(t[5]);
                        ASSERT_TRUE(x >= 0 && y >= 0 && x < w && y < h);
                        EXPECT_TRUE(side >= 1 && side <= 4);
                        taken[y][x] = 1;
                        ++seats;
                    }
                    tableSeats.insert(seats);
                    int l = w, t = h, r = -1, b = -1;
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x)
                            if (!taken[y][x])
                                l = std::min(l, x), t = std::min(t, y), r = std::max(r, x),
                                b = std::max(b, y);
                    CTokenArray top = KeyLine(s, "[image]", "*t");
                    ASSERT_GE(top.GetSize(), 5);
                    EXPECT_EQ(ParseInt(top[1]), l);
                    EXPECT_EQ(ParseInt(top[2]), t);
                    EXPECT_EQ(ParseInt(top[3]), r - l + 1);
                    EXPECT_EQ(ParseInt(top[4]), b - t + 1);
                    // Table tops and chairs fit their cells as the game places them.
                    EXPECT_EQ(PatGetWidth(kSheetSlot), UnionWidth(r - l + 1, b - t + 1));
                    EXPECT_EQ(PatGetWidth(kSheetSlot + 1), UnionWidth(b - t + 1, r - l + 1));
                } else {
                    // Direction d is picture {0, 3, 2, 1}[d]; odd directions turn the frame.
                    for (int d = 0; d < 4; ++d) {
                        const int pic = (4 - d) % 4;
                        const int cw = d % 2 ? h : w, ch = d % 2 ? w : h;
                        EXPECT_EQ(PatGetWidth(kSheetSlot + pic), UnionWidth(cw, ch)) << "direction " << d;
                        if (kind == "kitchen") {
                            EXPECT_EQ(PatGetWidth(kSheetSlot + 4 + pic), UnionWidth(cw, ch))
                                << "front, direction " << d;
                        }
                    }
                }
                if (kind == "toilet" || kind == "kitchen" || kind == "register") {
                    CTokenArray pos = KeyLine(s, "[image]", "*position");
                    ASSERT_EQ(pos.GetSize(), 3);
                    const std::string side = Utf8(pos[1]);
                    const int n = ParseInt(pos[2]);
                    EXPECT_TRUE(side == "left" || side == "right" || side == "top" || side == "bottom");
                    const int along = (side == "left" || side == "right") ? h : w;
                    EXPECT_TRUE(n >= 1 && n <= along);
                }
                if (kind == "kitchen") {
                    // The cooks work on the inner cells.
                    EXPECT_GE(w, 3);
                    EXPECT_GE(h, 3);
                    EXPECT_GT(KeyInt(s, "[setting]", "*grade"), 0);
                }
                PatFreeFrom(0);
            }
        }
    EXPECT_EQ(kinds, (std::set<std::string>{"table", "interior", "toilet", "kitchen", "register"}));
    EXPECT_TRUE(grades.count(1) && grades.count(2)) << "entries for the higher grades";
    EXPECT_TRUE(tableSeats.count(2) && tableSeats.count(4)) << "tables for two and for four";
}

TEST_F(PeopleContent, EverySheetCarriesTheBasePalette) {
    int archives = 0;
    for (const char* pattern :
         {"vis_*.dar", "wtr_*.dar", "ck_*.dar", "uni_*.dar", "face_*.dar", "table*.dar", "plant*.dar",
          "lamp*.dar", "piano*.dar", "toilet*.dar", "kitchen*.dar", "register*.dar"})
        for (const CString& path : Scan("image", pattern)) {
            ++archives;
            darpack::DarListing listing;
            ASSERT_TRUE(content::ListArchive(fw::ResolveOsPath(path), &listing)) << Utf8(path);
            EXPECT_EQ(listing.palette, art::BasePalette()) << Utf8(path);
            for (const darpack::DarListedPattern& p : listing.patterns)
                EXPECT_EQ(p.transparent, art::kKey) << Utf8(path);
        }
    EXPECT_GT(archives, 40);
}

} // namespace
