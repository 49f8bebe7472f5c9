#include "fw/StringTable.h"
#include "fw/Big5.h"
#include "fw/CString.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct KnownText {
    unsigned id;
    const char* utf8;
    const char* big5;
};

// Texts whose Big5 bytes must come out exactly: odd spacing, full-width
// digits and punctuation, the hyphenation point, a line break, and ASCII mixed
// with double-byte characters.
const KnownText kKnownTexts[] = {
    {509, "無法打開全體情報檔。",
     "\xB5\x4C\xAA\x6B\xA5\xB4\xB6\x7D\xA5\xFE\xC5\xE9\xB1\xA1\xB3\xF8\xC0\xC9\xA1\x43"},
    {501, "%1 : 找不到Visitor。檔案",
     "\x25\x31\x20\x3A\x20\xA7\xE4\xA4\xA3\xA8\xEC\x56\x69\x73\x69\x74\x6F\x72\xA1\x43\xC0\xC9\xAE\xD7"},
    {112, "料理‧菜單", "\xAE\xC6\xB2\x7A\xA1\x45\xB5\xE6\xB3\xE6"},
    {557, "３０分後，預約的%1位客人會進來。",
     "\xA2\xB2\xA2\xAF\xA4\xC0\xAB\xE1\xA1\x41\xB9\x77\xAC\xF9\xAA\xBA\x25\x31\xA6\xEC\xAB\xC8\xA4\x48\xB7"
     "\x7C\xB6"
     "\x69\xA8\xD3\xA1\x43"},
    {614, "%1 : 無法使用的文字。\n請再重新命名。",
     "\x25\x31\x20\x3A\x20\xB5\x4C\xAA\x6B\xA8\xCF\xA5\xCE\xAA\xBA\xA4\xE5\xA6\x72\xA1\x43\x0A\xBD\xD0\xA6"
     "\x41\xAD"
     "\xAB\xB7\x73\xA9\x52\xA6\x57\xA1\x43"},
    {1000, "（日）", "\xA1\x5D\xA4\xE9\xA1\x5E"},
    {61699, "%1 的記錄已經變更，是否要保存？",
     "\x25\x31\x20\xAA\xBA\xB0\x4F\xBF\xFD\xA4\x77\xB8\x67\xC5\xDC\xA7\xF3\xA1\x41\xAC\x4F\xA7\x5F\xAD\x6E"
     "\xAB\x4F"
     "\xA6\x73\xA1\x48"},
    {601, "%KORVEL100%", "%KORVEL100%"},
    {150, "QMX", "QMX"},
};

TEST(StringTable, KnownTextsComeOutAsTheirBig5Bytes) {
    for (const KnownText& k : kKnownTexts) {
        SCOPED_TRACE(k.id);
        ASSERT_TRUE(HasStringId(k.id));
        EXPECT_EQ(LoadStringId(k.id).str(), std::string(k.big5));
        EXPECT_EQ(LoadStringId(k.id), CString::FromUtf8(k.utf8));
    }
}

TEST(StringTable, EveryTextConvertsToBig5WithoutLoss) {
    ASSERT_GT(g_stringTableSize, 0u);
    for (unsigned i = 0; i < g_stringTableSize; ++i) {
        const StringTableEntry& e = g_stringTable[i];
        SCOPED_TRACE(e.id);
        std::string big5;
        EXPECT_TRUE(fw::Utf8ToBig5Strict(e.utf8, big5));
        const CString loaded = LoadStringId(e.id);
        EXPECT_FALSE(loaded.IsEmpty());
        EXPECT_EQ(loaded.str(), big5);
        EXPECT_EQ(fw::Big5ToUtf8(loaded.str()), std::string(e.utf8));
    }
}

TEST(StringTable, IdsAreUniqueAndInOrder) {
    std::set<unsigned> seen;
    for (unsigned i = 0; i < g_stringTableSize; ++i) {
        EXPECT_TRUE(seen.insert(g_stringTable[i].id).second) << "id " << g_stringTable[i].id << " twice";
        if (i > 0) {
            EXPECT_LT(g_stringTable[i - 1].id, g_stringTable[i].id) << "at entry " << i;
        }
    }
}

// The game reaches these texts as a first id plus an index, so a gap would
// show an empty name.
TEST(StringTable, IndexedRunsHaveNoGaps) {
    struct Run {
        unsigned first, last;
    };
    const Run runs[] = {
        {409, 425},   // guest-type names
        {426, 432},   // weekday chart labels
        {1000, 1011}, // weekday and weather texts
        {577, 581},   // places a waiter cannot reach
    };
    for (const Run& r : runs)
        for (unsigned id = r.first; id <= r.last; ++id)
            EXPECT_TRUE(HasStringId(id)) << "id " << id;
}

TEST(StringTable, UnknownIdGivesAnEmptyText) {
    for (unsigned id : {0u, 571u, 65535u}) {
        EXPECT_FALSE(HasStringId(id));
        EXPECT_TRUE(LoadStringId(id).IsEmpty());
    }
}

} // namespace
