#pragma once
// The player's settings as the application keeps them: the window position,
// the four options, the program folder, the eighteen folder lists that say
// where each kind of data file lies, the clock pace table and the length of a
// game month. Read once at start-up (writing defaults back for missing
// options and folders), written back at exit (window position and options
// only). Also the five searches that find a data file by name along the
// current folder, the program folder and one folder list.
#include "fw/CString.h"

#include <optional>
#include <vector>

class CProfileStore;

// One line of the clock pace table: while the shop is open and the game time
// (hhmmss) lies in from..to, both ends included, a clock step waits delay
// real milliseconds.
struct ClockPaceEntry {
    int from = 0;
    int to = 0;
    int delay = 0;
};

class CAppSettings {
public:
    // The folder lists, in the order they are read.
    enum DirectoryList {
        kTableItem,
        kImage,
        kEquItem,
        kWall1,
        kEntrance,
        kWall2,
        kFloor,
        kWaiter,
        kCook,
        kVisitor,
        kSpot,
        kMenu,
        kBgm,
        kSe,
        kClean,
        kUniform,
        kEvent,
        kMovie,
        kDirectoryListCount
    };
    static constexpr int kMaxClockPaceEntries = 10;

    // The settings key of a folder list ("TableItem") and the folder below
    // the program folder it defaults to ("TabItem").
    static const char* DirectoryKey(DirectoryList list);
    static const char* DirectoryDefaultFolder(DirectoryList list);

    // Start-up reads the program folder from the running executable unless a
    // folder was set here first (tests, a relocated install).
    void SetProgramFolder(const CString& folder);
    const CString& GetProgramFolder() const { return m_programFolder; }

    // Reads, in this order: window, options, program folder, folder lists,
    // clock pace entries and the month length.
    void LoadSettings(CProfileStore& store);
    // Writes the window position and the options; folder lists and the pace
    // table are the player's to edit by hand and are never written here.
    void SaveSettings(CProfileStore& store) const;

    const CString& GetDirectoryList(DirectoryList list) const { return m_directories[list]; }
    void SetDirectoryList(DirectoryList list, const CString& text) { m_directories[list] = text; }

    // The searches. Each takes a bare file name and returns the path found,
    // exactly as it was built ("." gives ".\name"), or an empty text after
    // telling the player that the file cannot be found. A folder of that
    // name counts as found, as it always has.
    CString FindImageFile(const CString& name) const;
    CString FindSoundFile(const CString& name) const;
    // Guests' character files lie one level down: d\visitor\name.
    CString FindVisitorFile(const CString& name) const;
    CString FindScreenFile(const CString& name) const;
    CString FindMovieFile(const CString& name) const;

    // The delay of the first pace entry whose range holds the game time
    // hhmmss; none when no entry does (the clock then steps every frame).
    std::optional<int> FindClockPaceDelay(int hhmmss) const;
    const std::vector<ClockPaceEntry>& GetClockPace() const { return m_clockPace; }

    // Window position of the main frame (left, top), clamped to 0..600 and
    // 0..400 on reading; the store keeps what it had until exit.
    int m_winPosX = 0;
    int m_winPosY = 0;
    // Speed and Volume are kept and written back but used nowhere else.
    int m_speed = 2;
    int m_soundEffects = 1; // "SE": sound effects on when not 0
    int m_music = 1;        // "BGM": background music on when not 0
    int m_volume = 3;
    // Days per game month: after day m_daysPerMonth comes the 1st.
    int m_daysPerMonth = 10;

private:
    CString Search(DirectoryList list, bool visitorSegment, unsigned messageId, const CString& name) const;

    CString m_programFolder;
    bool m_programFolderFixed = false;
    CString m_directories[kDirectoryListCount];
    std::vector<ClockPaceEntry> m_clockPace;
};
