// The sample world's guests as the game itself reads them: every guest's
// character file and every party file of every guest type load with the
// game's own loaders, found the way the game finds them (the game folder as
// program folder and its visitor folder as the visitor folder list), and not
// one message comes up.
#include "tests/content/ContentCheck.h"

#include "data/AppSettings.h"
#include "data/TextFunctions.h"
#include "fw/FileSystem.h"
#include "fw/MessageService.h"
#include "sim/Visitor.h"
#include "sim/VisitorGroup.h"

#include <cstdio>

namespace {

class GuestLoad : public ::testing::Test {
protected:
    GuestLoad() {
        m_game = fw::FromOsPath(content::GameDir().string());
        m_settings.SetProgramFolder(m_game);
        m_settings.SetDirectoryList(CAppSettings::kVisitor, m_game + "\\visitor");
    }

    CString m_game;
    CAppSettings m_settings;
    CRecordingMessageService m_messages;
    CScopedMessageService m_scope{&m_messages};
};

TEST_F(GuestLoad, EveryGuestCharacterFileLoads) {
    const std::vector<CString> names = fw::FindFiles(m_game + "\\visitor\\*.vis");
    ASSERT_FALSE(names.empty());
    for (const CString& name : names) {
        SCOPED_TRACE(name.str());
        const CString path = m_settings.FindVisitorFile(name);
        ASSERT_FALSE(path.IsEmpty());
        CVisitor guest;
        EXPECT_EQ(guest.LoadFile(path), 1);
        EXPECT_FALSE(guest.m_animation.empty());
        EXPECT_FALSE(guest.m_sheetName.IsEmpty());
        // A guest that shows up must be able to want something: no file
        // leaves every base value at 0.
        int sum = 0;
        for (int v : guest.m_base)
            sum += v;
        EXPECT_GT(sum, 0);
    }
    EXPECT_EQ(m_messages.Count(), 0u);
}

TEST_F(GuestLoad, EveryPartyOfEveryGuestTypeLoads) {
    SeedRandomWith(1);
    int types[18];
    for (int n = 1; n <= 18; ++n)
        types[n - 1] = n == 18 ? 99 : n;
    for (int n : types) {
        char folder[8];
        std::snprintf(folder, sizeof folder, "VIS%02d", n);
        SCOPED_TRACE(folder);
        const std::vector<CString> parties = CVisitorGroup::ListGroupFiles(m_settings, folder);
        ASSERT_FALSE(parties.empty());
        for (const CString& path : parties) {
            SCOPED_TRACE(path.str());
            CVisitorGroup party;
            EXPECT_EQ(party.LoadFile(path, m_settings), 1);
            EXPECT_GE(party.GetCount(), 1);
            EXPECT_LE(party.GetCount(), 4);
        }
        EXPECT_FALSE(CVisitorGroup::PickGroupFile(m_settings, folder).IsEmpty());
    }
    EXPECT_EQ(m_messages.Count(), 0u);
}

} // namespace
