/*
 * Keeps a text map in insertion order: m_entries holds the pairs and m_index gives each key's
 * place in it. Every change must update both, so that m_index[m_entries[k].first] == k holds.
 */
#include "fw/Containers.h"

bool CMapStringToString::Lookup(const CString& key, CString& value) const {
    const auto it = m_index.find(key);
    if (it == m_index.end())
        return false;
    value = m_entries[it->second].second;
    return true;
}

void CMapStringToString::SetAt(const CString& key, CString value) {
    (*this)[key] = std::move(value);
}

CString& CMapStringToString::operator[](const CString& key) {
    // The current size is the place a new entry will take; a key already present keeps its old
    // place.
    const auto [it, added] = m_index.try_emplace(key, m_entries.size());
    if (added)
        m_entries.emplace_back(key, CString());
    return m_entries[it->second].second;
}

bool CMapStringToString::RemoveKey(const CString& key) {
    const auto it = m_index.find(key);
    if (it == m_index.end())
        return false;
    // Copied out first, because erasing invalidates it.
    const std::size_t pos = it->second;
    m_index.erase(it);
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(pos));
    // The entries behind the removed one moved down by one place.
    for (std::size_t k = pos; k < m_entries.size(); ++k)
        m_index[m_entries[k].first] = k;
    return true;
}

void CMapStringToString::RemoveAll() {
    m_entries.clear();
    m_index.clear();
}
