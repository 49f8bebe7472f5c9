// The menu, the music list, the cleaning firms and the events of the sample
// restaurant. Files are found the way the game finds them (catalogue scans
// of the folder lists, the image, sound and movie searches with the game
// folder as program folder), read with the game's line reader and word
// splitter, and their pictures loaded with the game's archive loader. The
// event scripts are checked against the script language's words: known
// sections, conditions of operand-operator-operand, one-level if blocks,
// known commands with their arguments and assignments to known variables.
#include "tests/content/ContentCheck.h"

#include "data/AppSettings.h"
#include "data/DataLine.h"
#include "fw/Big5.h"
#include "fw/FileSystem.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"
#include "gfx/PatternStore.h"

#include <cstdio>
#include <map>
#include <set>

namespace {

constexpr int kPreviewSlot = 4000; // where catalogues load their pictures
constexpr int kHighestGrade = 6;   // the grade limit with the override on

using content::KeyLine;
using content::ReadSections;
using content::Sections;

// The second word of a key line, or "" without one.
CString KeyWord(const Sections& s, const char* section, const char* key) {
    CTokenArray w = KeyLine(s, section, key);
    return w.GetSize() >= 2 ? w[1] : CString();
}

int KeyInt(const Sections& s, const char* section, const char* key) {
    CTokenArray w = KeyLine(s, section, key);
    return w.GetSize() >= 2 ? ParseInt(w[1]) : -1;
}

// The last line that is not a key line: the picture or the class.
CString PlainLine(const Sections& s, const char* section) {
    CString found;
    auto it = s.find(section);
    if (it != s.end())
        for (const CString& line : it->second)
            if (!IsKeyLine(line))
                found = line;
    return found;
}

std::string Text(const CString& s) {
    return fw::Big5ToUtf8(s.view());
}
CString Big5(const char* utf8) {
    return CString::FromUtf8(utf8);
}

// The script language's variables; the computed ones cannot be assigned.
const std::set<std::string> kVariables = {
    "button1",  "button2", "bsclean", "clean",        "sec1",     "sec2",      "sec3",   "sec4",
    "funds",    "close",   "bdate",   "ac",           "acstatus", "month",     "day",    "bsimpact",
    "sales",    "rsteal",  "steal",   "presteal",     "presales", "thief",     "level",  "rival",
    "jrank",    "jmax",    "lrank",   "lmax",         "tvimpact", "magimpact", "rent",   "waitercount",
    "msales",   "mprofit", "acount",  "asales",       "mcount",   "jeval",     "geval",  "techavg",
    "poweravg", "satavg",  "balance", "visitorcount", "eatcount", "sanctuary", "isopen", "income",
    "magcount", "tvcount"};
const std::set<std::string> kComputed = {"month",        "waitercount", "acount",  "mcount",
                                         "jeval",        "geval",       "techavg", "poweravg",
                                         "visitorcount", "eatcount",    "satavg"};
// Command words and the arguments each needs.
const std::map<std::string, int> kCommands = {
    {"*addvisstress", 1}, {"*clearvisitor", 0}, {"*close", 0},         {"*clearorder", 0},
    {"*setweather", 1},   {"*gclean", 1},       {"*escape", 0},        {"*clearinterior", 0},
    {"*setstock", 1},     {"*specialvis", 0},   {"*image", 4},         {"*upmenu", 2},
    {"*rest", 1},         {"*giveup", 1},       {"*changetraffic", 0}, {"*movie", 1}};

bool IsNumber(const std::string& w) {
    std::size_t i = (w[0] == '-' || w[0] == '+') ? 1 : 0;
    bool digits = false;
    for (; i < w.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(w[i])))
            digits = true;
        else if (w[i] != '.')
            return false;
    }
    return digits;
}
bool IsOperand(const std::string& w) {
    return kVariables.count(w) > 0 || IsNumber(w);
}
bool IsRelation(const std::string& w) {
    return w == "==" || w == "!=" || w == ">" || w == ">=" || w == "<" || w == "<=";
}

// A condition: operand relation operand, joined by && or ||. The game reads
// a misspelt variable as 0 without a word, so every operand must be a known
// variable or a number. Empty on success, else what is wrong.
std::string CheckCondition(const std::vector<std::string>& words) {
    int state = 0; // 0 left operand, 1 relation, 2 right operand, 3 complete
    for (const std::string& w : words) {
        if (w == "&&" || w == "||") {
            if (state != 3)
                return "'" + w + "' after an incomplete comparison";
            state = 0;
        } else if (IsRelation(w)) {
            if (state != 1)
                return "relation '" + w + "' without a left operand";
            state = 2;
        } else {
            if (state == 1 || state == 3)
                return "operand '" + w + "' where a relation is expected";
            if (!IsOperand(w))
                return "unknown operand '" + w + "'";
            ++state;
        }
    }
    return state == 3 ? std::string() : std::string("incomplete comparison");
}

std::vector<std::string> Words(const CString& text) {
    CTokenArray tokens(text);
    std::vector<std::string> words;
    for (int i = 0; i < tokens.GetSize(); ++i)
        words.emplace_back(tokens[i].view());
    return words;
}

class MenuContent : public ::testing::Test {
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
    std::vector<CString> Scan(const CString& folder, const char* pattern) const {
        std::vector<CString> paths;
        for (const CString& name : fw::FindFiles(fw::JoinPath(folder, pattern)))
            paths.push_back(fw::JoinPath(folder, name));
        return paths;
    }
    Sections Read(const CString& path) {
        Sections s;
        EXPECT_TRUE(ReadSections(path, &s)) << Text(path);
        return s;
    }
    // A picture a catalogue or dialog shows: found along the image search,
    // loaded as the game loads it (at most one), with the size it has.
    bool LoadPicture(const CString& name, int maxWidth, int maxHeight) {
        const CString path = m_settings.FindImageFile(name);
        if (path.IsEmpty())
            return false;
        EXPECT_EQ(content::DarPictureCount(fw::ResolveOsPath(path)), 1) << Text(name);
        if (PatEntryDARFile(kPreviewSlot, 1, path) != 1)
            return false;
        EXPECT_LE(PatGetWidth(kPreviewSlot), maxWidth) << Text(name);
        EXPECT_LE(PatGetHeight(kPreviewSlot), maxHeight) << Text(name);
        PatFreeFrom(0);
        return true;
    }
    // The class map: category -> its dish folders, as the menu page reads
    // it (the first .mcl the search returns, lines of two words or more).
    std::map<std::string, std::vector<CString>> ClassMap() {
        std::map<std::string, std::vector<CString>> map;
        const std::vector<CString> files = Scan(Folder("menu"), "*.mcl");
        EXPECT_FALSE(files.empty());
        if (files.empty())
            return map;
        CStdioFile file;
        EXPECT_TRUE(file.Open(files.front()));
        CString line;
        while (ReadDataLine(file, line)) {
            CTokenArray w(line);
            if (w.GetSize() >= 2)
                map[std::string(w[0].view())].push_back(fw::JoinPath(Folder("menu"), w[1]));
        }
        return map;
    }

    CRecordingMessageService messages;
    CScopedMessageService scope{&messages};
    CString m_game;
    CAppSettings m_settings;
};

// --------------------------------------------------------------- dishes

struct CategoryRule {
    const char* name; // as the category box shows it
    const char* folder;
    size_t least;                  // dishes the catalogue lists at the top grade
    std::set<std::string> classes; // the classes its dishes may carry
};

const std::vector<CategoryRule>& CategoryRules() {
    static const std::vector<CategoryRule> rules = {
        // Ten or more so the menu page pages on past its 3 x 3 grid.
        {"西式餐點", "main", 10, {"menu"}},
        {"飲料", "drink", 4, {"soft", "beer", "red", "white"}},
    };
    return rules;
}

TEST_F(MenuContent, ClassMapNamesEachCategoryWithItsFolder) {
    auto map = ClassMap();
    ASSERT_EQ(map.size(), CategoryRules().size());
    for (const CategoryRule& rule : CategoryRules()) {
        auto it = map.find(std::string(Big5(rule.name).view()));
        ASSERT_NE(it, map.end()) << rule.name;
        ASSERT_EQ(it->second.size(), 1u) << rule.name;
        EXPECT_EQ(it->second.front(), fw::JoinPath(Folder("menu"), rule.folder));
    }
}

TEST_F(MenuContent, EveryDishReadsWithItsPictureAndSensibleFigures) {
    auto map = ClassMap();
    std::set<std::string> classes, matches;
    int meals = 0;
    for (const CategoryRule& rule : CategoryRules()) {
        SCOPED_TRACE(rule.name);
        const auto& folders = map[std::string(Big5(rule.name).view())];
        size_t listed = 0;
        for (const CString& folder : folders)
            for (int grade = 0; grade <= kHighestGrade; ++grade) {
                char pattern[16];
                std::snprintf(pattern, sizeof pattern, "R%d*.men", grade);
                for (const CString& path : Scan(folder, pattern)) {
                    SCOPED_TRACE(Text(path));
                    ++listed;
                    Sections s = Read(path);
                    EXPECT_FALSE(KeyWord(s, "[preview]", "*name").IsEmpty());
                    // The menu page's grid: three pictures across its canvas.
                    EXPECT_TRUE(LoadPicture(PlainLine(s, "[preview]"), 640 / 3, 160));
                    const std::string cls(PlainLine(s, "[class]").view());
                    EXPECT_TRUE(rule.classes.count(cls)) << cls;
                    classes.insert(cls);
                    meals += cls == "menu";
                    const int stcost = KeyInt(s, "[setting]", "*stcost");
                    const int time = KeyInt(s, "[setting]", "*time");
                    EXPECT_GT(stcost, 0);
                    EXPECT_GT(KeyInt(s, "[setting]", "*stand"), 0);
                    // The starting price (five times the cost, to tens) and
                    // the cooking time fit the menu page's spins.
                    EXPECT_LE(stcost * 5 / 10 * 10, 9999);
                    EXPECT_GE(time, 1);
                    EXPECT_LE(time, 99);
                    // Four taste values and the two words the reader requires.
                    CTokenArray taste = KeyLine(s, "[setting]", "*taste");
                    ASSERT_EQ(taste.GetSize(), 7);
                    for (int i = 1; i <= 4; ++i) {
                        EXPECT_GE(ParseInt(taste[i]), 0);
                        EXPECT_LE(ParseInt(taste[i]), 100);
                    }
                    const CString match = KeyWord(s, "[setting]", "*match");
                    if (!match.IsEmpty())
                        matches.insert(std::string(match.view()));
                }
            }
        EXPECT_GE(listed, rule.least);
    }
    EXPECT_GE(meals, 1) << "a menu needs a main dish";
    EXPECT_TRUE(classes.count("soft")) << "without soft drinks every guest is disappointed";
    // A dish's matching drink is looked for among the drinks of that class.
    for (const std::string& m : matches)
        EXPECT_TRUE(classes.count(m) && m != "menu" && m != "soft") << "no drink of class " << m;
    EXPECT_FALSE(matches.empty());
}

TEST_F(MenuContent, EveryCategoryIsACooksSkillAndEverySkillACategory) {
    auto map = ClassMap();
    std::set<std::string> skills;
    for (const CString& path : Scan(Folder("cook"), "*.psn")) {
        Sections s = Read(path);
        for (const CString& line : s["[setting]"]) {
            CTokenArray w(line);
            if (w.GetSize() >= 2 &&
                (LowerKey(w[0]) == CString("*jtec") || LowerKey(w[0]) == CString("*jtech"))) {
                skills.insert(std::string(w[1].view()));
                EXPECT_TRUE(map.count(std::string(w[1].view()))) << Text(path) << ": " << Text(w[1]);
            }
        }
    }
    for (const auto& [category, folders] : map)
        EXPECT_TRUE(skills.count(category)) << "no cook has a skill in " << Text(CString(category));
}

// ----------------------------------------------------- music and firms

TEST_F(MenuContent, MusicListNamesTwoTunesBesideIt) {
    const std::vector<CString> lists = Scan(Folder("bgm"), "*.bcl");
    ASSERT_FALSE(lists.empty());
    CStdioFile file;
    ASSERT_TRUE(file.Open(lists.front()));
    CString line;
    std::set<std::string> titles;
    while (ReadDataLine(file, line)) {
        CTokenArray w(line);
        if (w.GetSize() < 2)
            continue;
        // A title listed twice names no single file.
        EXPECT_TRUE(titles.insert(std::string(w[0].view())).second) << Text(w[0]);
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(content::ReadBytes(fw::ResolveOsPath(fw::JoinPath(Folder("bgm"), w[1])), &bytes))
            << Text(w[1]);
        ASSERT_GE(bytes.size(), 44u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "WAVE");
    }
    EXPECT_EQ(titles.size(), 2u);
}

TEST_F(MenuContent, CleaningFirmsHaveTermsPictureAndComment) {
    const std::vector<CString> firms = Scan(Folder("clean"), "*.cln");
    ASSERT_GE(firms.size(), 2u);
    for (const CString& path : firms) {
        SCOPED_TRACE(Text(path));
        Sections s = Read(path);
        EXPECT_FALSE(KeyWord(s, "[preview]", "*name").IsEmpty());
        // Each day of cleaning takes a thousandth of the fee off the dirt
        // (0..100): a firm worth hiring takes off at least a quarter.
        EXPECT_GE(KeyInt(s, "[preview]", "*price"), 25000);
        EXPECT_GE(KeyInt(s, "[preview]", "*date"), 1);
        EXPECT_LE(KeyInt(s, "[preview]", "*date"), 7);
        EXPECT_TRUE(LoadPicture(PlainLine(s, "[preview]"), 300, 300));
        EXPECT_FALSE(s["[comment]"].empty());
    }
}

// --------------------------------------------------------------- events

TEST_F(MenuContent, EventFilesUseOnlyTheScriptLanguagesWords) {
    static const std::set<std::string> kSections = {"[event]", "[where]", "[run]", "[dialog]", "[proc]"};
    auto map = ClassMap();
    const std::vector<CString> events = Scan(Folder("event"), "*.evt");
    ASSERT_GE(events.size(), 4u);
    std::set<std::string> used;
    for (const CString& path : events) {
        SCOPED_TRACE(Text(path));
        Sections s = Read(path);
        for (const auto& [header, lines] : s) {
            EXPECT_TRUE(kSections.count(header)) << header;
            for (const CString& line : lines)
                EXPECT_NE(line.view().front(), '[') << "missing end marker before " << Text(line);
        }
        EXPECT_FALSE(KeyWord(s, "[event]", "*name").IsEmpty());
        const std::string rate(KeyWord(s, "[event]", "*rate").view());
        EXPECT_TRUE(IsOperand(rate)) << rate;
        const CString time = KeyWord(s, "[event]", "*time");
        if (!time.IsEmpty() && !(time == CString("open")) && !(time == CString("close"))) {
            const int hhmm = ParseInt(time);
            EXPECT_TRUE(hhmm >= 0 && hhmm / 100 < 24 && hhmm % 100 < 60) << Text(time);
        }
        for (const char* section : {"[where]", "[run]"})
            for (const CString& line : s[section])
                EXPECT_EQ(CheckCondition(Words(line)), "") << Text(line);

        // The dialog: picture, message, the sound without which nothing runs.
        EXPECT_TRUE(LoadPicture(KeyWord(s, "[dialog]", "*image"), 100, 100));
        EXPECT_FALSE(m_settings.FindSoundFile(KeyWord(s, "[dialog]", "*sound")).IsEmpty());
        EXPECT_GT(KeyInt(s, "[dialog]", "*delay"), 0);
        // The message formatting turns "%n" into a line break and "%%" into
        // '%'; the dialog then formats the text with the event's factor, so
        // what is left may hold one conversion of a number and nothing else.
        const std::string raw(KeyWord(s, "[dialog]", "*msg").view());
        ASSERT_FALSE(raw.empty());
        std::string msg;
        for (std::size_t i = 0; i < raw.size(); i += fw::Big5CharLen(raw, i)) {
            if (raw[i] == '%') {
                // Only the two escapes are defined; a bare conversion would
                // be eaten by the formatting and must be written with %%.
                ASSERT_TRUE(i + 1 < raw.size() && (raw[i + 1] == 'n' || raw[i + 1] == '%'))
                    << "write %% for a '%' the dialog is to see";
                msg += raw[i + 1] == 'n' ? std::string("\r\n") : std::string("%");
                ++i;
                continue;
            }
            msg.append(raw, i, fw::Big5CharLen(raw, i));
        }
        int conversions = 0;
        for (std::size_t i = fw::Big5Find(msg, '%'); i != std::string::npos;
             i = fw::Big5Find(msg, '%', i + 1)) {
            std::size_t j = i + 1;
            while (j < msg.size() && (std::isdigit(static_cast<unsigned char>(msg[j])) || msg[j] == '.'))
                ++j;
            ASSERT_LT(j, msg.size()) << "a '%' at the end of the message";
            EXPECT_NE(std::string("fFeEgG").find(msg[j]), std::string::npos) << "not a number conversion";
            ++conversions;
        }
        EXPECT_LE(conversions, 1);
        // The dialog holds 2047 bytes of formatted text.
        EXPECT_LT(msg.size(), 2000u);

        // The script, as the runner splits it: lines joined with blanks.
        CString script;
        for (const CString& line : s["[proc]"])
            script += line + " ";
        const std::vector<std::string> words = Words(script);
        EXPECT_FALSE(words.empty());
        bool inIf = false, inCondition = false, inBlock = false;
        std::vector<std::string> condition;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string& w = words[i];
            if (w == "if") {
                ASSERT_FALSE(inIf) << "blocks do not nest";
                inIf = true;
                condition.clear();
            } else if (w == "else") {
                FAIL() << "there is no else";
            } else if (w == "(") {
                ASSERT_TRUE(inIf && !inCondition && !inBlock);
                inCondition = true;
            } else if (w == ")") {
                ASSERT_TRUE(inIf && inCondition);
                inCondition = false;
            } else if (w == "{") {
                ASSERT_TRUE(inIf && !inCondition && !inBlock);
                EXPECT_EQ(CheckCondition(condition), "");
                inBlock = true;
            } else if (w == "}") {
                ASSERT_TRUE(inIf && inBlock);
                inIf = inBlock = false;
            } else if (inCondition) {
                condition.push_back(w);
            } else {
                ASSERT_TRUE(!inIf || inBlock) << "a statement between if and its block: " << w;
                std::vector<std::string> st;
                for (; i < words.size() && words[i] != ";"; ++i)
                    st.push_back(words[i]);
                EXPECT_LT(i, words.size()) << "statement without ';': " << w;
                if (st[0][0] == '*') {
                    const std::string cmd = std::string(LowerKey(CString(st[0])).view());
                    auto known = kCommands.find(cmd);
                    ASSERT_NE(known, kCommands.end()) << cmd;
                    EXPECT_EQ(st.size(), static_cast<std::size_t>(known->second + 1)) << cmd;
                    // Command numbers are plain integers; variables are not read.
                    std::size_t firstNumber = 1;
                    if (cmd == "*upmenu" || cmd == "*image")
                        firstNumber = 2;
                    else if (cmd == "*movie" || cmd == "*giveup")
                        firstNumber = st.size();
                    for (std::size_t a = firstNumber; a < st.size(); ++a) {
                        EXPECT_TRUE(IsNumber(st[a])) << cmd << " takes numbers, not " << st[a];
                    }
                    used.insert(cmd);
                    if (cmd == "*movie") {
                        EXPECT_FALSE(m_settings.FindMovieFile(CString(st[1])).IsEmpty());
                    }
                    if (cmd == "*upmenu") {
                        EXPECT_TRUE(map.count(st[1])) << "no category " << Text(CString(st[1]));
                    }
                    if (cmd == "*image") {
                        EXPECT_FALSE(m_settings.FindImageFile(CString(st[1])).IsEmpty());
                    }
                    if (cmd == "*giveup") {
                        EXPECT_TRUE(st[1] == "waiter" || st[1] == "cook") << st[1];
                    }
                    if (cmd == "*specialvis") {
                        EXPECT_FALSE(Scan(Folder("visitor\\VIS99"), "*.grp").empty());
                    }
                } else {
                    ASSERT_EQ(st.size(), 5u) << "an assignment is: name = a op b";
                    EXPECT_EQ(st[1], "=");
                    EXPECT_TRUE(kVariables.count(st[0]) && !kComputed.count(st[0])) << st[0];
                    EXPECT_TRUE(IsOperand(st[2]) && IsOperand(st[4])) << st[2] << " " << st[4];
                    EXPECT_TRUE(st[3] == "+" || st[3] == "-" || st[3] == "*" || st[3] == "/") << st[3];
                    EXPECT_FALSE(st[3] == "/" && IsNumber(st[4]) && std::stod(st[4]) == 0.0);
                }
            }
        }
        EXPECT_FALSE(inIf) << "an if block left open";
    }
    // The sample world shows what the events can do.
    for (const char* cmd : {"*setweather", "*specialvis", "*changetraffic", "*movie", "*upmenu", "*setstock"})
        EXPECT_TRUE(used.count(cmd)) << cmd;
}

} // namespace
