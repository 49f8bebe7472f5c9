#include "data/AppSettings.h"

#include "data/DataLine.h"
#include "fw/FileSystem.h"
#include "fw/MessageService.h"
#include "fw/ProfileStore.h"

namespace {

const char kWindowSection[] = "Window";
const char kOptionSection[] = "Option";
const char kDirectorySection[] = "Directory";
const char kTimeSection[] = "time";

struct DirectoryName {
    const char* key;
    const char* folder;
};

// Key and default folder of each list, in the order of CAppSettings::DirectoryList.
const DirectoryName kDirectoryNames[CAppSettings::kDirectoryListCount] = {
    {"TableItem", "TabItem"}, {"Image", "image"},     {"equitem", "equitem"}, {"wall1", "wall1"},
    {"entrance", "entrance"}, {"wall2", "wall2"},     {"floor", "floor"},     {"waiter", "waiter"},
    {"cook", "cook"},         {"visitor", "visitor"}, {"spot", "spot"},       {"menu", "menu"},
    {"bgm", "bgm"},           {"se", "se"},           {"clean", "clean"},     {"uniform", "uniform"},
    {"event", "event"},       {"movie", "movie"},
};

// Messages of the searches; each holds the file name as %1.
constexpr unsigned kNoImageFile = 500;
constexpr unsigned kNoVisitorFile = 501;
constexpr unsigned kNoScreenFile = 504;
constexpr unsigned kNoSoundFile = 541;
constexpr unsigned kNoMovieFile = 570;

// An option the store does not have, or holds as -1, gets its default, and the
// default is written back so the player finds every option in the file.
int ReadOption(CProfileStore& store, const char* section, const char* key, int defaultValue) {
    const int value = store.GetProfileInt(section, key, -1);
    if (value != -1)
        return value;
    store.WriteProfileInt(section, key, defaultValue);
    return defaultValue;
}

} // namespace

const char* CAppSettings::DirectoryKey(DirectoryList list) {
    return kDirectoryNames[list].key;
}

const char* CAppSettings::DirectoryDefaultFolder(DirectoryList list) {
    return kDirectoryNames[list].folder;
}

void CAppSettings::SetProgramFolder(const CString& folder) {
    m_programFolder = folder;
    m_programFolderFixed = true;
}

void CAppSettings::LoadSettings(CProfileStore& store) {
    m_winPosX = ReadOption(store, kWindowSection, "WinPosX", 0);
    m_winPosY = ReadOption(store, kWindowSection, "WinPosY", 0);
    // A position from another screen size must not put the window out of
    // sight; the store keeps its value until exit writes the real position.
    if (m_winPosX < 0 || m_winPosX > 600)
        m_winPosX = 0;
    if (m_winPosY < 0 || m_winPosY > 400)
        m_winPosY = 0;

    m_speed = ReadOption(store, kOptionSection, "Speed", 2);
    m_soundEffects = ReadOption(store, kOptionSection, "SE", 1);
    m_music = ReadOption(store, kOptionSection, "BGM", 1);
    m_volume = ReadOption(store, kOptionSection, "Volume", 3);

    if (!m_programFolderFixed)
        m_programFolder = fw::GetProgramFolder();

    for (int i = 0; i < kDirectoryListCount; ++i) {
        const auto list = static_cast<DirectoryList>(i);
        CString text = store.GetProfileString(kDirectorySection, DirectoryKey(list));
        if (text.IsEmpty()) {
            text = m_programFolder + "\\" + DirectoryDefaultFolder(list);
            store.WriteProfileString(kDirectorySection, DirectoryKey(list), text);
        }
        m_directories[i] = text;
    }

    // The pace table is edited by hand only: nothing here is written back.
    // The first missing entry ends it; a malformed one is passed over.
    m_clockPace.clear();
    for (int n = 1; n <= kMaxClockPaceEntries; ++n) {
        CString key;
        key.Format("%s%d", "time", n);
        const CString value = store.GetProfileString(kTimeSection, key);
        if (value.IsEmpty())
            break;
        const CTokenArray words(value);
        if (words.GetSize() != 3)
            continue;
        m_clockPace.push_back({ParseInt(words[0]), ParseInt(words[1]), ParseInt(words[2])});
    }
    m_daysPerMonth = store.GetProfileInt(kTimeSection, "date", 10);
}

void CAppSettings::SaveSettings(CProfileStore& store) const {
    store.WriteProfileInt(kWindowSection, "WinPosX", m_winPosX);
    store.WriteProfileInt(kWindowSection, "WinPosY", m_winPosY);
    store.WriteProfileInt(kOptionSection, "Speed", m_speed);
    store.WriteProfileInt(kOptionSection, "SE", m_soundEffects);
    store.WriteProfileInt(kOptionSection, "BGM", m_music);
    store.WriteProfileInt(kOptionSection, "Volume", m_volume);
}

CString CAppSettings::Search(DirectoryList list, bool visitorSegment, unsigned messageId,
                             const CString& name) const {
    std::vector<CString> folders{CString("."), m_programFolder};
    for (const CString& entry : CDirectoryList(m_directories[list]))
        folders.push_back(entry);
    for (const CString& folder : folders) {
        // Built exactly like this; other parts of the game compare these paths.
        const CString candidate = visitorSegment ? folder + "\\visitor\\" + name : folder + "\\" + name;
        if (fw::PathExists(candidate))
            return candidate;
    }
    AfxMessageBox(messageId, MB_ICONSTOP, name);
    return CString();
}

CString CAppSettings::FindImageFile(const CString& name) const {
    return Search(kImage, false, kNoImageFile, name);
}

CString CAppSettings::FindSoundFile(const CString& name) const {
    return Search(kSe, false, kNoSoundFile, name);
}

CString CAppSettings::FindVisitorFile(const CString& name) const {
    return Search(kVisitor, true, kNoVisitorFile, name);
}

CString CAppSettings::FindScreenFile(const CString& name) const {
    return Search(kSpot, false, kNoScreenFile, name);
}

CString CAppSettings::FindMovieFile(const CString& name) const {
    return Search(kMovie, false, kNoMovieFile, name);
}

std::optional<int> CAppSettings::FindClockPaceDelay(int hhmmss) const {
    for (const ClockPaceEntry& e : m_clockPace) {
        if (hhmmss >= e.from && hhmmss <= e.to)
            return e.delay;
    }
    return std::nullopt;
}
