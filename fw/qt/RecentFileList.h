#pragma once
// The recent saved games: newest first, at most a fixed number, kept in the
// settings store so they survive the session.
#include "fw/CString.h"

#include <vector>

class CProfileStore;

class CRecentFileList {
public:
    static constexpr int kDefaultSize = 5;

    // store may be null (nothing is kept between sessions).
    explicit CRecentFileList(CProfileStore* store, int size = kDefaultSize,
                             CString section = CString("Recent File List"),
                             CString keyPrefix = CString("File"));

    int GetSize() const { return m_size; }
    int GetCount() const { return static_cast<int>(m_paths.size()); }
    // Empty for an index without a file.
    CString GetAt(int index) const;
    CString operator[](int index) const { return GetAt(index); }
    // The name shown in the menu: the file name without its folder.
    CString GetDisplayName(int index) const;

    // Puts the path first; an entry for the same path moves up instead of
    // appearing twice; the oldest falls off when the list is full.
    void Add(const CString& path);
    void Remove(int index);

    // Keys <prefix>1..<prefix><size> of the section.
    void ReadList();
    bool WriteList() const;

private:
    CProfileStore* m_store;
    int m_size;
    CString m_section;
    CString m_keyPrefix;
    std::vector<CString> m_paths;
};
