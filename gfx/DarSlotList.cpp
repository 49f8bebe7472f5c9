/*
 * Keeps a list of loaded archives and the pattern numbers each one was given. Add and Replace turn
 * the name into a path with the finder, let the pattern store load the file, and record the result
 * only when at least one pattern arrived.
 */
#include "gfx/DarSlotList.h"

#include "gfx/PatternStore.h"

#include <algorithm>

void DarEntry::Unload() {
    for (int i = 0; i < count; ++i)
        PatFree(first + i);
    name.Empty();
    first = 0;
    count = 0;
}

CDarSlotList::CDarSlotList(DarFileFinder finder) : m_finder(std::move(finder)) {}

// The entries go; their patterns stay until the store is emptied, as they
// always have when the program closes.
CDarSlotList::~CDarSlotList() = default;

CString CDarSlotList::Resolve(const CString& name) const {
    // Without a finder the name itself serves as the path.
    return m_finder ? m_finder(name) : name;
}

int CDarSlotList::Add(const CString& name, int maxCount) {
    const CString path = Resolve(name);
    if (path.IsEmpty() || maxCount <= 0)
        return 0;
    const int count = PatEntryDARFile(m_nextSlot, std::min(maxCount, kMaxPerArchive), path);
    if (count <= 0)
        return 0;
    auto entry = std::make_unique<DarEntry>();
    entry->name = name;
    entry->first = m_nextSlot;
    entry->count = count;
    // With the next slot at 5 and 3 patterns loaded, the entry holds 5 to 7 and the next archive
    // starts at 8.
    m_entries.push_back(std::move(entry));
    m_nextSlot += count;
    return count;
}

int CDarSlotList::Replace(const CString& name, int index) {
    if (m_entries.empty())
        return Add(name);
    if (index < 0 || index >= GetSize())
        return 0;
    const CString path = Resolve(name);
    if (path.IsEmpty())
        return 0;
    DarEntry& entry = *m_entries[static_cast<std::size_t>(index)];
    const int count = PatEntryDARFile(entry.first, kMaxPerArchive, path);
    if (count > 0) {
        entry.name = name;
        entry.count = count;
    }
    return count;
}

void CDarSlotList::RemoveAll() {
    // Destroying an entry frees no patterns, so they are unloaded before the list is cleared.
    for (auto& entry : m_entries)
        entry->Unload();
    m_entries.clear();
    m_nextSlot = 0;
}
