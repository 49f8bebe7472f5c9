// Parties: drawing a party file among the visitor folders, and reading one
// into its members. The folders are made by each test in a temporary place.
#include "sim/VisitorGroup.h"
#include "data/AppSettings.h"
#include "data/TextFunctions.h"
#include "fw/MessageService.h"
#include "sim/Visitor.h"
#include "tests/data/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The speed and bear values are ones the load test looks for again in the member, and the image
// section gives it an animation to check.
const char kGuestA[] =
    "[image]\n*animation 0 1 2\n@ 3 50\nga.dar\n[end]\n[setting]\n*speed 7\n*bear 11\n[end]\n";
// Guest B has no image section, and its speed differs from guest A's 7, so a swapped member order
// would show.
const char kGuestB[] = "[setting]\n*speed 9\n[end]\n";

// Each test gets two visitor folders, "one" and "two", and a recorder for messages. Tests write
// their own party and guest files, so a test that writes none starts with empty folders.
class PartyTest : public ::testing::Test {
protected:
    PartyTest() {
        m_settings.SetProgramFolder(m_tmp.Game("prog"));
        // The order in this list matters: the listing test expects the files of "one" before those
        // of "two".
        m_settings.SetDirectoryList(CAppSettings::kVisitor, m_tmp.Game("one") + ";" + m_tmp.Game("two"));
    }

    CTempFolder m_tmp;
    CAppSettings m_settings;
    CRecordingMessageService m_messages;
    // Declared after m_messages, so it is destroyed first and the recorder is still alive when the
    // scope ends.
    CScopedMessageService m_scope{&m_messages};
};

TEST_F(PartyTest, EveryPartyFileOfBothFoldersHasTheSameChance) {
    // The mix covers the filter: a.grp in both folders counts twice, C.GRP counts despite its
    // upper case, while notes.txt and the file under VIS06 are left out. Six candidates remain.
    for (const char* f : {"one/VIS05/a.grp", "one/VIS05/b.grp", "one/VIS05/C.GRP", "two/VIS05/a.grp",
                          "two/VIS05/d.grp", "two/VIS05/e.grp", "one/VIS05/notes.txt", "one/VIS06/x.grp"})
        m_tmp.Write(f, "[group]\n[end]\n");
    // A folder named like a party file is no candidate.
    m_tmp.MakeFolder("two/VIS05/sub.grp");

    // The vectors are compared in order, because the seeds below tie each draw to a position in
    // this list.
    const std::vector<CString> expected = {
        m_tmp.Game("one") + "\\VIS05\\a.grp", m_tmp.Game("one") + "\\VIS05\\b.grp",
        m_tmp.Game("one") + "\\VIS05\\C.GRP", m_tmp.Game("two") + "\\VIS05\\a.grp",
        m_tmp.Game("two") + "\\VIS05\\d.grp", m_tmp.Game("two") + "\\VIS05\\e.grp",
    };
    EXPECT_EQ(CVisitorGroup::ListGroupFiles(m_settings, "VIS05"), expected);

    // Seeds whose first Random(6) is 0, 1, ... 5: the draw k picks entry k.
    const std::uint32_t seeds[6] = {3, 7, 9, 2, 6, 1};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        SeedRandomWith(seeds[k]);
        EXPECT_EQ(CVisitorGroup::PickGroupFile(m_settings, "VIS05"), expected[static_cast<std::size_t>(k)]);
        // One number drawn, no more.
        const int next = Random(32768);
        // Reseeding and throwing away one number must lead to the same next value. The range given
        // to Random(2) does not matter, only that it takes one number.
        SeedRandomWith(seeds[k]);
        Random(2);
        EXPECT_EQ(next, Random(32768));
    }
    EXPECT_EQ(m_messages.Count(), 0u);
}

TEST_F(PartyTest, NoCandidateGivesAnEmptyPathWithoutADraw) {
    m_tmp.MakeFolder("one/VIS07/only.grp");
    m_tmp.MakeFolder("two/VIS07/deeper");
    // The cases share m_settings. The one that sets its own list must stay last, since nothing
    // restores the fixture's list afterwards.
    const struct {
        const char* name;
        const char* list; // null: the two folders of the fixture
        const char* folder;
    } cases[] = {
        {"only subfolders", nullptr, "VIS07"},
        {"no such type folder", nullptr, "VIS09"},
        {"no visitor folders at all", "", "VIS07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.list)
            m_settings.SetDirectoryList(CAppSettings::kVisitor, c.list);
        // The same seed is set before and after the call with no number thrown away, so the values
        // agree only if the call drew nothing.
        SeedRandomWith(5);
        EXPECT_EQ(CVisitorGroup::PickGroupFile(m_settings, c.folder), CString());
        const int next = Random(32768);
        SeedRandomWith(5);
        EXPECT_EQ(next, Random(32768));
    }
}

TEST_F(PartyTest, MembersLoadInOrderAndLeaderFirst) {
    m_tmp.Write("one/visitor/ga.vis", kGuestA);
    m_tmp.Write("two/visitor/gb.vis", kGuestB);
    // The members lie in different visitor folders, so both are searched. No ignored.vis exists,
    // so reading past the end line would leave a message and fail the count at the bottom.
    m_tmp.Write("one/VIS01/pair.grp",
                "; two friends\nignored before\n[group]\nga.vis\ngb.vis\n[end]\nignored.vis\n");
    CVisitorGroup party;
    SeedRandomWith(1);
    EXPECT_EQ(party.LoadFile(m_tmp.Game("one") + "\\VIS01\\pair.grp", m_settings), 1);
    ASSERT_EQ(party.GetCount(), 2);
    EXPECT_EQ(party.GetLeader(), party.GetMember(0));
    EXPECT_EQ(party.GetMember(0)->m_base[CVisitor::kBaseBear], 11);
    EXPECT_EQ(party.GetMember(0)->m_base[CVisitor::kBaseSpeed], 7);
    EXPECT_EQ(party.GetMember(0)->m_animation, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(party.GetMember(1)->m_base[CVisitor::kBaseSpeed], 9);
    EXPECT_EQ(party.GetMember(0)->m_state, 0);
    // Each member is rolled as it joins: 30 is the least speed spread.
    EXPECT_GE(party.GetMember(0)->m_speed, 37);
    // Guest B's base speed is 9, so its least rolled speed is 9 + 30 = 39.
    EXPECT_GE(party.GetMember(1)->m_speed, 39);
    // An index below zero or equal to the count gives null rather than a member.
    EXPECT_EQ(party.GetMember(-1), nullptr);
    EXPECT_EQ(party.GetMember(2), nullptr);
    EXPECT_EQ(party.m_bill, 0);
    EXPECT_EQ(m_messages.Count(), 0u);
}

TEST_F(PartyTest, MissingMemberIsLeftOutAndTold) {
    m_tmp.Write("one/visitor/ga.vis", kGuestA);
    // The upper-case end line must close the section. Taken for a member name, it would bring a
    // second message.
    m_tmp.Write("one/VIS01/pair.grp", "[group]\nga.vis\nnobody.vis\n[END]\n");
    CVisitorGroup party;
    // The result tells that the party file was read, not that every member was found.
    EXPECT_EQ(party.LoadFile(m_tmp.Game("one") + "\\VIS01\\pair.grp", m_settings), 1);
    EXPECT_EQ(party.GetCount(), 1);
    ASSERT_EQ(m_messages.Count(), 1u);
    EXPECT_NE(m_messages.Requests()[0].text.find("nobody.vis"), std::string::npos);
}

TEST_F(PartyTest, UnreadableMemberStillComesAlong) {
    // A folder of the member's name counts as found, but cannot be read.
    m_tmp.MakeFolder("one/visitor/odd.vis");
    m_tmp.Write("one/VIS01/odd.grp", "[group]\nodd.vis\n[end]\n");
    CVisitorGroup party;
    EXPECT_EQ(party.LoadFile(m_tmp.Game("one") + "\\VIS01\\odd.grp", m_settings), 1);
    ASSERT_EQ(party.GetCount(), 1);
    // The failed read leaves the base values at zero, yet the member keeps its place in the party.
    for (int v : party.GetMember(0)->m_base)
        EXPECT_EQ(v, 0);
    EXPECT_EQ(m_messages.Count(), 1u);
}

TEST_F(PartyTest, SectionsAndHeaders) {
    m_tmp.Write("one/visitor/ga.vis", kGuestA);
    const struct {
        const char* name;
        const char* text;
        int members;
    } cases[] = {
        {"empty group", "[group]\n[end]\n", 0},
        {"headers are exact", "[GROUP]\nga.vis\n[end]\n[Group]\nga.vis\n", 0},
        {"two sections both add", "[group]\nga.vis\n[end]\n[group]\nga.vis\nga.vis\n[end]\n", 3},
        {"no end line reads to the end", "[group]\nga.vis\n; a comment\n\nga.vis", 2},
    };
    // Every case overwrites the same file but loads it into a new party, so members do not add up
    // between cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_tmp.Write("one/VIS02/p.grp", c.text);
        CVisitorGroup party;
        EXPECT_EQ(party.LoadFile(m_tmp.Game("one") + "\\VIS02\\p.grp", m_settings), 1);
        EXPECT_EQ(party.GetCount(), c.members);
    }
    // Checked after all cases: a comment or blank line taken for a member name would have left a
    // message.
    EXPECT_EQ(m_messages.Count(), 0u);
}

TEST_F(PartyTest, UnopenablePartyFileIsToldAndGivesZero) {
    CVisitorGroup party;
    EXPECT_EQ(party.LoadFile(m_tmp.Game("one") + "\\VIS01\\gone.grp", m_settings), 0);
    EXPECT_EQ(party.GetCount(), 0);
    ASSERT_EQ(m_messages.Count(), 1u);
    // The mask keeps only the icon bits, so the buttons of the box do not affect the check.
    EXPECT_EQ(m_messages.Requests()[0].style & MB_ICONMASK, MB_ICONSTOP);
}

} // namespace
