#pragma once
// Command ids of the framework's own menu entries; the game's menus use them
// for New, Open, Save, Save As, the recent files and Exit.
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_CLOSE = 57602;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_SAVE_AS = 57604;
constexpr int ID_FILE_PRINT_SETUP = 57606;
// The recent files: ID_FILE_MRU_FILE1 + 0 .. + 4.
constexpr int ID_FILE_MRU_FILE1 = 57616;
constexpr int ID_FILE_MRU_COUNT = 5;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;

// The recent-file entry of a command, 0..4, or -1.
inline int RecentFileIndexOf(int commandId) {
    const int i = commandId - ID_FILE_MRU_FILE1;
    return (i >= 0 && i < ID_FILE_MRU_COUNT) ? i : -1;
}
