#pragma once
// Which archive went to which pattern numbers. A slot list loads archives one
// after another from a fixed first slot; the shop site keeps one a picture
// layer (exterior wall 2-4, interior wall 5-24, floor 25, entrance 26, tree
// 27). A layer's archive must hold exactly as many pictures as its range:
// every load may take up to 512 and would run into the next layer.
#include "fw/CString.h"

#include <functional>
#include <memory>
#include <vector>

// One loaded archive.
struct DarEntry {
    CString name;
    int first = 0;
    int count = 0;

    // Frees the patterns and forgets the archive.
    void Unload();
};

// Resolves a picture file's name to its path (the image folder search), or
// gives an empty text after telling the player it cannot be found.
using DarFileFinder = std::function<CString(const CString& name)>;

class CDarSlotList {
public:
    static constexpr int kMaxPerArchive = 512;

    explicit CDarSlotList(DarFileFinder finder = {});
    ~CDarSlotList();
    CDarSlotList(const CDarSlotList&) = delete;
    CDarSlotList& operator=(const CDarSlotList&) = delete;

    void SetFileFinder(DarFileFinder finder) { m_finder = std::move(finder); }

    // Loads the archive at the next slot, at most maxCount of its pictures:
    // the number of patterns loaded; on 0 the list is unchanged. The site
    // passes a layer's room so that a big archive cannot reach the next layer.
    int Add(const CString& name, int maxCount = kMaxPerArchive);
    int AddCString(const CString& name, int maxCount = kMaxPerArchive) { return Add(name, maxCount); }
    // Reloads entry index in place; the next slot stays. An archive with fewer
    // pictures leaves the old extra ones where they were; one with more
    // overwrites the slots of the entries after it. 0 for an index past the
    // end (an empty list adds instead).
    int Replace(const CString& name, int index);
    // Unloads every archive and starts again from slot 0.
    void RemoveAll();

    int GetSize() const { return static_cast<int>(m_entries.size()); }
    const DarEntry& GetAt(int index) const { return *m_entries[static_cast<std::size_t>(index)]; }
    int GetNextSlot() const { return m_nextSlot; }
    // Where the next archive goes; the site sets a layer's first slot here.
    void SetNextSlot(int slot) { m_nextSlot = slot; }

private:
    CString Resolve(const CString& name) const;

    DarFileFinder m_finder;
    std::vector<std::unique_ptr<DarEntry>> m_entries;
    int m_nextSlot = 0;
};
