#include "sim/GameRecords.h"

#include "sim/SimMath.h"

#include <algorithm>

void CNameCountList::Increment(const CString& name) {
    NameCount entry{name, 0};
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const NameCount& e) { return e.name == name; });
    if (found != m_entries.end()) {
        entry = *found;
        m_entries.erase(found);
    }
    entry.count = WrapAdd(entry.count, 1);
    // Before the first entry that is not above it: a name that just sold
    // goes ahead of the ones that sold as often before it.
    const auto at = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const NameCount& e) { return e.count <= entry.count; });
    m_entries.insert(at, std::move(entry));
}

void CNameCountList::Merge(const CNameCountList& other) {
    std::vector<NameCount> working = m_entries;
    for (const NameCount& add : other.m_entries) {
        const auto found = std::find_if(working.begin(), working.end(),
                                        [&](const NameCount& e) { return e.name == add.name; });
        if (found != working.end())
            found->count = WrapAdd(found->count, add.count);
        else
            working.push_back(add);
    }
    // Before the first entry strictly below it, so that among equal counts
    // the entry that was ahead in the working copy stays ahead.
    m_entries.clear();
    for (NameCount& entry : working) {
        const auto at = std::find_if(m_entries.begin(), m_entries.end(),
                                     [&](const NameCount& e) { return e.count < entry.count; });
        m_entries.insert(at, std::move(entry));
    }
}

int CNameCountList::GetAt(int index, NameCount& out) const {
    if (index < 0 || index >= GetCount())
        return 0;
    out = m_entries[static_cast<std::size_t>(index)];
    return 1;
}

void CNameCountList::Copy(const CNameCountList& other) {
    if (&other == this)
        return;
    m_limit = other.m_limit;
    m_entries = other.m_entries;
}

void CNameCountList::Assign(const CNameCountList& other) {
    Copy(other);
}
