/*
 * Keeps distinct paths newest first in memory and copies them to and from numbered keys of the
 * settings store. Positions count from 0 in memory and from 1 in the keys, so GetAt(0) is stored
 * under the prefix followed by 1. Add and Remove change the memory alone; WriteList must follow
 * them for the change to last.
 */
#include "fw/qt/RecentFileList.h"

#include "fw/ProfileStore.h"

#include <algorithm>
#include <string>

CRecentFileList::CRecentFileList(CProfileStore* store, int size, CString section, CString keyPrefix)
    : m_store(store), m_size(std::max(size, 0)), m_section(std::move(section)),
      m_keyPrefix(std::move(keyPrefix)) {}

CString CRecentFileList::GetAt(int index) const {
    return (index >= 0 && index < GetCount()) ? m_paths[static_cast<std::size_t>(index)] : CString();
}

CString CRecentFileList::GetDisplayName(int index) const {
    const CString path = GetAt(index);
    // The later of the two separators wins, so "C:\save/a.dat" shows as "a.dat".
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return slash < 0 ? path : path.Mid(slash + 1);
}

void CRecentFileList::Add(const CString& path) {
    if (path.IsEmpty() || m_size == 0)
        return;
    auto same = std::find(m_paths.begin(), m_paths.end(), path);
    if (same != m_paths.end())
        m_paths.erase(same);
    m_paths.insert(m_paths.begin(), path);
    if (GetCount() > m_size)
        m_paths.resize(static_cast<std::size_t>(m_size));
}

void CRecentFileList::Remove(int index) {
    if (index >= 0 && index < GetCount())
        m_paths.erase(m_paths.begin() + index);
}

void CRecentFileList::ReadList() {
    m_paths.clear();
    if (!m_store)
        return;
    for (int i = 1; i <= m_size; ++i) {
        const CString value = m_store->GetProfileString(m_section, m_keyPrefix + CString(std::to_string(i)));
        // A hand-edited list may repeat an entry or leave gaps.
        if (!value.IsEmpty() && std::find(m_paths.begin(), m_paths.end(), value) == m_paths.end())
            m_paths.push_back(value);
    }
}

bool CRecentFileList::WriteList() const {
    if (!m_store)
        return true;
    bool ok = true;
    // Runs over the full size, not the count: with two paths left, an existing third key is
    // overwritten with an empty value instead of bringing the old path back.
    for (int i = 1; i <= m_size; ++i) {
        const CString key = m_keyPrefix + CString(std::to_string(i));
        const CString value = GetAt(i - 1);
        // Keys that were never written stay absent.
        if (value.IsEmpty() && !m_store->HasKey(m_section, key))
            continue;
        ok = m_store->WriteProfileString(m_section, key, value) && ok;
    }
    return ok;
}
