#include "gfx/PatternRegistry.h"

#include "fw/MessageService.h"
#include "gfx/KanvoError.h"
#include "gfx/PatternStore.h"

#include <algorithm>

namespace {
constexpr unsigned IDS_CANNOT_REGISTER = 502; // "%1 : 無法登錄這個部分。"
}

CPatternRegistry::CPatternRegistry(DarFileFinder finder) : m_finder(std::move(finder)) {}

CPatternRegistry::~CPatternRegistry() {
    // The last surface may already have emptied the store; freeing an empty
    // pattern is ignored.
    std::lock_guard guard(m_lock);
    for (auto& entry : m_entries)
        entry->Unload();
}

void CPatternRegistry::SetFileFinder(DarFileFinder finder) {
    std::lock_guard guard(m_lock);
    m_finder = std::move(finder);
}

int CPatternRegistry::GetNextSlot() const {
    std::lock_guard guard(m_lock);
    return m_nextSlot;
}

int CPatternRegistry::GetSize() const {
    std::lock_guard guard(m_lock);
    return static_cast<int>(m_entries.size());
}

bool CPatternRegistry::Find(const CString& path, int* first, int* count) const {
    std::lock_guard guard(m_lock);
    return FindLocked(path, first, count);
}

bool CPatternRegistry::FindLocked(const CString& path, int* first, int* count) const {
    for (const auto& entry : m_entries) {
        if (entry->name == path) {
            if (first)
                *first = entry->first;
            if (count)
                *count = entry->count;
            return true;
        }
    }
    return false;
}

int CPatternRegistry::GetPattern(const CString& name, int* first) {
    DarFileFinder finder;
    {
        std::lock_guard guard(m_lock);
        finder = m_finder;
    }
    // The search tells the player about a missing file itself, so it runs
    // with nothing locked.
    const CString path = finder ? finder(name) : name;
    int loaded = 0;
    {
        // Reports of the store are held until the registry's lock is gone.
        CKanvoDeferErrors defer;
        std::lock_guard guard(m_lock);
        int slot = m_nextSlot;
        if (first)
            *first = slot;
        if (path.IsEmpty())
            return 0;
        int count = 0;
        if (FindLocked(path, &slot, &count)) {
            if (first)
                *first = slot;
            return count;
        }
        // Sheets handed out upward would in the end reach the previews at
        // 4000/4001, and the next preview would free them under the people
        // using them. The registry stops below instead.
        if (m_nextSlot < kSlotLimit) {
            const int room = std::min(kMaxPerArchive, kSlotLimit - m_nextSlot);
            loaded = PatEntryDARFile(m_nextSlot, room, path);
            if (loaded > 0) {
                auto entry = std::make_unique<DarEntry>();
                entry->name = path;
                entry->first = m_nextSlot;
                entry->count = loaded;
                m_entries.push_back(std::move(entry));
                m_nextSlot += loaded;
                return loaded;
            }
        }
    }
    AfxMessageBox(IDS_CANNOT_REGISTER, MB_ICONSTOP, path);
    return 0;
}
