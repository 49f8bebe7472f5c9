#pragma once
// The per-user settings store: an INI file, UTF-8 on disk and Big5 in
// memory. Section and key names compare without regard to ASCII case. A value
// is everything after the first '=' on its line (no quoting and no inline
// comments, so ';' and '\' in hand-edited folder lists survive); a line that
// starts with ';' or '#' is a comment. Values are written with '/' where the
// game has '\' and read back with '\' (the game's form), so folder lists can
// be edited as ordinary Linux paths; names Big5 cannot hold go through the
// escape of fw/FileSystem.h. Every write rewrites the file atomically (a
// temporary file, then rename) and returns false, with the file and the store
// as they were, when it cannot; lines the program did not change (comments
// too) are written back as they were.
#include "fw/CString.h"

#include <mutex>
#include <string>
#include <vector>

class CProfileStore {
public:
    // The store at an OS path (UTF-8). The file need not exist.
    explicit CProfileStore(std::string osPath);
    // $XDG_CONFIG_HOME/<company>/<app>.ini, or ~/.config/... when unset.
    static std::string DefaultPath(const std::string& companyUtf8, const std::string& appUtf8);

    const std::string& Path() const { return m_path; }

    // A missing key or a value that is not a decimal integer gives the default.
    int GetProfileInt(const CString& section, const CString& key, int defaultValue) const;
    CString GetProfileString(const CString& section, const CString& key,
                             const CString& defaultValue = CString()) const;
    bool WriteProfileInt(const CString& section, const CString& key, int value);
    bool WriteProfileString(const CString& section, const CString& key, const CString& value);
    bool HasKey(const CString& section, const CString& key) const;

    // Re-reads the file (tests and hand edits).
    void Reload();

private:
    struct Entry {
        std::string key;   // UTF-8 as on disk, blanks around it included
        std::string value; // UTF-8 as on disk
        // A comment, blank or unparsable line, written back unchanged in
        // value so that a hand-edited file keeps everything it had.
        bool verbatim = false;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        bool header = true; // false for the lines before the first section
    };
    void Load();
    bool Save(const std::vector<Section>& sections) const;
    const Entry* FindEntry(const CString& section, const CString& key) const;
    bool WriteValue(const CString& section, const CString& key, const std::string& utf8Value);

    std::string m_path;
    std::vector<Section> m_sections;
    // The file exists but could not be read: writing would replace what the
    // player has with our partial view, so writes are refused.
    bool m_unreadable = false;
    mutable std::mutex m_lock;
};
