#pragma once
// The application's picture sheets by name: each archive a character, item or
// event file names is loaded once, from slot 100 upward, and kept for the
// program's life. The key is the path the image search found, compared
// exactly, so the same name found in another folder is another archive.
// Pattern numbers never go into a saved game; sheets are looked up again by
// name.
//
// The render thread asks for sheets while a saved game or a dialog may do the
// same on the UI thread, so the registry has a lock; boxes are shown after it
// is let go.
#include "fw/CString.h"
#include "gfx/DarSlotList.h"

#include <memory>
#include <mutex>
#include <vector>

class CPatternRegistry {
public:
    static constexpr int kFirstSlot = 100;
    // The dialogs' previews live at 4000 and 4001: the registry stops below.
    static constexpr int kSlotLimit = 4000;
    static constexpr int kMaxPerArchive = 512;

    explicit CPatternRegistry(DarFileFinder finder = {});
    ~CPatternRegistry();
    CPatternRegistry(const CPatternRegistry&) = delete;
    CPatternRegistry& operator=(const CPatternRegistry&) = delete;

    void SetFileFinder(DarFileFinder finder);

    // The number of patterns of the named archive, loading it the first time,
    // and its first slot. A missing file (already told by the search) gives 0
    // with first = the next slot; a file that is no archive gives 0 after
    // string 502, and is tried again next time.
    int GetPattern(const CString& name, int* first);
    // Whether the resolved path is registered, with its slots.
    bool Find(const CString& path, int* first, int* count) const;
    int GetNextSlot() const;
    int GetSize() const;

private:
    bool FindLocked(const CString& path, int* first, int* count) const;

    mutable std::mutex m_lock;
    DarFileFinder m_finder;
    std::vector<std::unique_ptr<DarEntry>> m_entries;
    int m_nextSlot = kFirstSlot;
};
