#include "fw/ProfileStore.h"

#include "fw/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Names on disk are UTF-8; lower-casing ASCII bytes leaves every multi-byte
// character alone, which is all a registry-like name comparison needs.
std::string Fold(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A whole decimal integer with an optional sign and blanks around it.
bool ParseInt(std::string_view s, int& out) {
    s = TrimBlanks(s);
    std::size_t digits = 0; // where the digits start
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1); // from_chars takes '-' only
    else if (!s.empty() && s.front() == '-')
        digits = 1;
    if (s.size() <= digits || s[digits] < '0' || s[digits] > '9')
        return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// A section or key name that would not read back as itself is refused
// rather than written into a file that then means something else.
bool IsStorableName(std::string_view name, bool isKey) {
    if (name.empty() || HasLineBreak(name) || TrimBlanks(name) != name)
        return false;
    if (name.front() == ';' || name.front() == '#')
        return false;
    if (isKey)
        return name.front() != '[' && name.find('=') == std::string_view::npos;
    return name.find(']') == std::string_view::npos;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// mkdir -p for the folder that holds the settings file.
bool MakeFolders(const std::string& folder) {
    if (folder.empty())
        return true;
    for (std::size_t pos = 1;; ++pos) {
        pos = folder.find('/', pos);
        std::string part = folder.substr(0, pos);
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
        if (pos == std::string::npos)
            break;
    }
    struct stat st;
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

CProfileStore::CProfileStore(std::string osPath) : m_path(std::move(osPath)) {
    Load();
}

std::string CProfileStore::DefaultPath(const std::string& companyUtf8, const std::string& appUtf8) {
    std::string base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        std::string homeDir = home && home[0] ? home : "";
        if (homeDir.empty()) {
            struct passwd pw;
            struct passwd* found = nullptr;
            char buf[4096];
            if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir)
                homeDir = found->pw_dir;
        }
        base = homeDir.empty() ? std::string(".config") : homeDir + "/.config";
    }
    return base + "/" + companyUtf8 + "/" + appUtf8 + ".ini";
}

void CProfileStore::Load() {
    m_sections.clear();
    m_unreadable = false;
    std::string text;
    int fd = open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // No file yet is an empty store; anything else must not be written over.
        m_unreadable = errno != ENOENT;
        return;
    }
    char buf[8192];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            m_unreadable = true;
            break;
        }
        if (n == 0)
            break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    close(fd);
    if (m_unreadable)
        return;

    std::string_view rest = text;
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") // byte-order mark of some editors
        rest.remove_prefix(3);
    while (!rest.empty()) {
        std::size_t eol = rest.find('\n');
        std::string_view line = rest.substr(0, eol);
        rest.remove_prefix(eol == std::string_view::npos ? rest.size() : eol + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        std::string_view trimmed = TrimBlanks(line);
        if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
            m_sections.push_back({std::string(TrimBlanks(trimmed.substr(1, trimmed.size() - 2))), {}, true});
            continue;
        }
        if (m_sections.empty())
            m_sections.push_back({std::string(), {}, false});
        std::size_t eq = line.find('=');
        bool comment = trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#';
        if (comment || eq == std::string_view::npos)
            m_sections.back().entries.push_back({std::string(), std::string(line), true});
        else
            m_sections.back().entries.push_back(
                {std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)), false});
    }
}

void CProfileStore::Reload() {
    std::lock_guard<std::mutex> guard(m_lock);
    Load();
}

bool CProfileStore::Save(const std::vector<Section>& sections) const {
    std::string text;
    for (const Section& s : sections) {
        if (s.header)
            text += "[" + s.name + "]\n";
        for (const Entry& e : s.entries)
            text += (e.verbatim ? e.value : e.key + "=" + e.value) + "\n";
    }

    std::size_t slash = m_path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(m_path.substr(0, slash)))
        return false;
    // A temporary file of its own next to the real one, renamed over it: a
    // crash or a full disk leaves the old file as it was, and two running
    // copies of the game never write into the same temporary file.
    std::string tmp = m_path + ".tmpXXXXXX";
    int fd = mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat old;
    if (stat(m_path.c_str(), &old) == 0)
        fchmod(fd, old.st_mode & 07777);
    bool ok = WriteAll(fd, text) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(tmp.c_str(), m_path.c_str()) == 0;
    if (!ok) {
        unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable; a failure here loses nothing already written.
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : m_path.substr(0, slash);
    int dfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    return true;
}

const CProfileStore::Entry* CProfileStore::FindEntry(const CString& section, const CString& key) const {
    std::string sec = Fold(fw::ToOsText(section));
    std::string k = Fold(fw::ToOsText(key));
    for (const Section& s : m_sections) {
        if (!s.header || Fold(s.name) != sec)
            continue;
        for (const Entry& e : s.entries)
            if (!e.verbatim && Fold(TrimBlanks(e.key)) == k)
                return &e;
    }
    return nullptr;
}

bool CProfileStore::HasKey(const CString& section, const CString& key) const {
    std::lock_guard<std::mutex> guard(m_lock);
    return FindEntry(section, key) != nullptr;
}

int CProfileStore::GetProfileInt(const CString& section, const CString& key, int defaultValue) const {
    std::lock_guard<std::mutex> guard(m_lock);
    const Entry* e = FindEntry(section, key);
    int value = 0;
    return e && ParseInt(e->value, value) ? value : defaultValue;
}

CString CProfileStore::GetProfileString(const CString& section, const CString& key,
                                        const CString& defaultValue) const {
    std::string value;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const Entry* e = FindEntry(section, key);
        if (!e)
            return defaultValue;
        value = e->value;
    }
    // Folders are written the Linux way; the game builds its paths with '\'.
    // '/' is plain ASCII in UTF-8, so turning it before the conversion can
    // never touch part of a character.
    std::replace(value.begin(), value.end(), '/', '\\');
    return fw::FromOsText(value);
}

bool CProfileStore::WriteProfileInt(const CString& section, const CString& key, int value) {
    return WriteValue(section, key, std::to_string(value));
}

bool CProfileStore::WriteProfileString(const CString& section, const CString& key, const CString& value) {
    // Converted first, so the '\' turned into '/' are real separators and
    // never the second byte of a character such as 功.
    std::string utf8 = fw::ToOsText(value);
    std::replace(utf8.begin(), utf8.end(), '\\', '/');
    return WriteValue(section, key, utf8);
}

bool CProfileStore::WriteValue(const CString& section, const CString& key, const std::string& utf8Value) {
    std::string sec = fw::ToOsText(section);
    std::string k = fw::ToOsText(key);
    if (!IsStorableName(sec, false) || !IsStorableName(k, true) || HasLineBreak(utf8Value))
        return false;

    std::lock_guard<std::mutex> guard(m_lock);
    if (m_unreadable)
        return false;
    // Change a copy and keep it only once the file holds it, so a failed
    // write leaves both the file and the store as they were.
    std::vector<Section> next = m_sections;
    std::string secFold = Fold(sec), keyFold = Fold(k);
    Entry* existing = nullptr;
    Section* target = nullptr;
    for (Section& s : next) {
        if (!s.header || Fold(s.name) != secFold)
            continue;
        if (!target)
            target = &s;
        for (Entry& e : s.entries) {
            if (!existing && !e.verbatim && Fold(TrimBlanks(e.key)) == keyFold)
                existing = &e;
        }
    }
    if (existing) {
        existing->value = utf8Value;
    } else {
        if (!target) {
            next.push_back({sec, {}, true});
            target = &next.back();
        }
        // A new key goes after the section's last line that is not blank, so
        // the blank line a hand-edited file keeps between sections stays there.
        auto& entries = target->entries;
        std::size_t pos = entries.size();
        while (pos > 0 && entries[pos - 1].verbatim && TrimBlanks(entries[pos - 1].value).empty())
            --pos;
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(pos), Entry{k, utf8Value, false});
    }
    if (!Save(next))
        return false;
    m_sections = std::move(next);
    return true;
}
