#include "fw/FileSystem.h"

#include "fw/Big5.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

// The escape for OS names that Big5 cannot hold. Every byte b (0x80..0xFF) of
// such a UTF-8 character is kept inside the game as the pair 0x81, t with
//   t = 0x40 + (b - 0x80)              when b - 0x80 < 63   (0x40..0x7E)
//   t = 0xA1 + (b - 0x80 - 63)         otherwise            (0xA1..0xE1)
// The pair is a well-formed Big5 character (so every Big5-aware scan steps
// over it whole), and CP950 assigns nothing to lead byte 0x81, so it cannot be
// mistaken for a real character. On the way out the pairs become the raw
// bytes again, which makes "/tmp/José/game" survive the trip into the game
// and back byte for byte.
constexpr unsigned char kEscapeLead = 0x81;

void AppendEscapedByte(std::string& out, unsigned char b) {
    unsigned v = b - 0x80u;
    out.push_back(static_cast<char>(kEscapeLead));
    out.push_back(static_cast<char>(v < 63 ? 0x40 + v : 0xA1 + (v - 63)));
}

// The raw byte behind an escape pair's second byte, or -1 when it is not one.
int EscapedByte(unsigned char t) {
    if (t >= 0x40 && t <= 0x7E)
        return 0x80 + (t - 0x40);
    if (t >= 0xA1 && t <= 0xE1)
        return 0x80 + 63 + (t - 0xA1);
    return -1;
}

// Length of the UTF-8 sequence at s[i]; a malformed or cut sequence counts
// as one byte (which then goes through the escape on its own).
std::size_t Utf8SeqLen(std::string_view s, std::size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80             ? 1
                    : (c & 0xE0) == 0xC0 ? 2
                    : (c & 0xF0) == 0xE0 ? 3
                    : (c & 0xF8) == 0xF0 ? 4
                                         : 0;
    if (n == 0 || i + n > s.size())
        return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 1;
    return n;
}

bool HasEscapeLead(std::string_view big5) {
    for (std::size_t i = 0; i < big5.size(); i += Big5CharLen(big5, i))
        if (static_cast<unsigned char>(big5[i]) == kEscapeLead)
            return true;
    return false;
}

// UTF-8 text to Big5 that converts back to exactly the same bytes, or false.
bool ConvertsBack(std::string_view utf8, std::string& big5) {
    std::string back;
    return Utf8ToBig5Strict(utf8, big5) && !HasEscapeLead(big5) && Big5ToUtf8Strict(big5, back) &&
           back == utf8;
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// A game path split into its parts (Big5, separators removed; empty parts
// from doubled separators dropped).
struct GamePath {
    bool absolute = false;
    std::vector<std::string_view> parts;
};

GamePath SplitGamePath(std::string_view path) {
    GamePath p;
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size();) {
        std::size_t n = Big5CharLen(path, i);
        if (n == 1 && IsSeparator(path[i])) {
            if (i == 0)
                p.absolute = true;
            else if (i > start)
                p.parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
        i += n;
    }
    if (start < path.size())
        p.parts.push_back(path.substr(start));
    return p;
}

std::string JoinOs(const std::string& base, std::string_view part) {
    if (base.empty())
        return std::string(part);
    std::string out = base;
    if (out.back() != '/')
        out += '/';
    out += part;
    return out;
}

std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The entry names of an OS folder ("" is the current folder), without "."
// and "..". Empty when the folder cannot be read.
std::vector<std::string> ListFolder(const std::string& osFolder) {
    std::vector<std::string> names;
    DIR* dir = opendir(osFolder.empty() ? "." : osFolder.c_str());
    if (!dir)
        return names;
    while (dirent* e = readdir(dir)) {
        std::string_view n = e->d_name;
        if (n != "." && n != "..")
            names.emplace_back(n);
    }
    closedir(dir);
    return names;
}

// The name of an entry of osFolder that matches part, exactly or else
// without regard to ASCII case (the first in byte order among several), or
// false when there is none.
bool FindEntry(const std::string& osFolder, const std::string& part, std::string& found) {
    struct stat st;
    if (lstat(JoinOs(osFolder.empty() ? "." : osFolder, part).c_str(), &st) == 0) {
        found = part;
        return true;
    }
    std::string want = AsciiLower(part);
    bool any = false;
    for (std::string& name : ListFolder(osFolder)) {
        if (AsciiLower(name) == want && (!any || name < found)) {
            found = std::move(name);
            any = true;
        }
    }
    return any;
}

// Wildcard match by whole Big5 characters: '*' any run (also across '.'),
// '?' one character. Both sides are already lower-cased.
bool WildcardMatch(std::string_view pat, std::string_view text) {
    std::size_t p = 0, t = 0;
    std::size_t starP = std::string_view::npos, starT = 0;
    while (t < text.size()) {
        if (p < pat.size()) {
            std::size_t pn = Big5CharLen(pat, p);
            std::size_t tn = Big5CharLen(text, t);
            if (pn == 1 && pat[p] == '*') {
                starP = ++p;
                starT = t;
                continue;
            }
            if ((pn == 1 && pat[p] == '?') || pat.substr(p, pn) == text.substr(t, tn)) {
                p += pn;
                t += tn;
                continue;
            }
        }
        if (starP == std::string_view::npos)
            return false;
        // Let the last '*' take one more character and try again from there.
        starT += Big5CharLen(text, starT);
        t = starT;
        p = starP;
    }
    while (p < pat.size() && pat[p] == '*')
        ++p;
    return p == pat.size();
}

} // namespace

std::string ToOsText(const CString& text) {
    std::string_view s = text.view();
    std::string out;
    std::size_t runStart = 0;
    auto flushRun = [&](std::size_t end) {
        if (end > runStart) {
            std::string_view run = s.substr(runStart, end - runStart);
            std::string utf8;
            // A character Big5 does not define cannot be on disk through us;
            // it becomes '?' so that the rest of the name still converts.
            out += Big5ToUtf8Strict(run, utf8) ? utf8 : Big5ToUtf8(run);
        }
    };
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = Big5CharLen(s, i);
        if (n == 2 && static_cast<unsigned char>(s[i]) == kEscapeLead) {
            int b = EscapedByte(static_cast<unsigned char>(s[i + 1]));
            if (b >= 0) {
                flushRun(i);
                out.push_back(static_cast<char>(b));
                runStart = i + 2;
            }
        }
        i += n;
    }
    flushRun(s.size());
    return out;
}

CString FromOsText(std::string_view utf8) {
    std::string big5;
    if (ConvertsBack(utf8, big5))
        return CString(std::move(big5));
    // Some character does not survive the trip: go character by character
    // and escape the ones that do not.
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = Utf8SeqLen(utf8, i);
        std::string_view ch = utf8.substr(i, n);
        if (static_cast<unsigned char>(ch[0]) < 0x80) {
            out += ch;
        } else if (ConvertsBack(ch, big5)) {
            out += big5;
        } else {
            for (char b : ch)
                AppendEscapedByte(out, static_cast<unsigned char>(b));
        }
        i += n;
    }
    return CString(std::move(out));
}

std::string ToOsPathLiteral(const CString& path) {
    GamePath p = SplitGamePath(path.view());
    std::string out = p.absolute ? "/" : "";
    for (std::string_view part : p.parts)
        out = JoinOs(out, ToOsText(CString(part)));
    return out;
}

std::string ResolveOsPath(const CString& path) {
    GamePath p = SplitGamePath(path.view());
    std::string out = p.absolute ? "/" : "";
    bool onDisk = true;
    for (std::string_view gamePart : p.parts) {
        std::string part = ToOsText(CString(gamePart));
        std::string found;
        if (onDisk && part != "." && part != "..") {
            if (FindEntry(out, part, found))
                part = std::move(found);
            else
                onDisk = false; // nothing below a missing part can be found
        }
        out = JoinOs(out, part);
    }
    return out;
}

CString FromOsPath(const std::string& osPath) {
    CString out;
    std::size_t start = 0;
    bool first = true;
    if (!osPath.empty() && osPath[0] == '/') {
        out += '\\';
        start = 1;
    }
    while (start <= osPath.size()) {
        std::size_t end = osPath.find('/', start);
        if (end == std::string::npos)
            end = osPath.size();
        if (end > start) {
            if (!first)
                out += '\\';
            out += FromOsText(std::string_view(osPath).substr(start, end - start));
            first = false;
        }
        start = end + 1;
    }
    return out;
}

namespace {
bool StatPath(const CString& path, struct stat& st) {
    return stat(ResolveOsPath(path).c_str(), &st) == 0;
}
} // namespace

bool PathExists(const CString& path) {
    struct stat st;
    return !path.IsEmpty() && StatPath(path, st);
}

bool IsRegularFile(const CString& path) {
    struct stat st;
    return !path.IsEmpty() && StatPath(path, st) && S_ISREG(st.st_mode);
}

bool IsDirectory(const CString& path) {
    struct stat st;
    return !path.IsEmpty() && StatPath(path, st) && S_ISDIR(st.st_mode);
}

std::vector<CString> FindFiles(const CString& pattern) {
    std::string_view s = pattern.view();
    // The last single-byte separator divides the folder from the mask.
    std::size_t cut = std::string_view::npos;
    for (std::size_t i = 0; i < s.size(); i += Big5CharLen(s, i))
        if (Big5CharLen(s, i) == 1 && IsSeparator(s[i]))
            cut = i;
    std::string osFolder;
    std::string_view mask = s;
    if (cut != std::string_view::npos) {
        // "\x.dar" names the root folder, not the current one.
        osFolder = cut == 0 ? std::string("/") : ResolveOsPath(CString(s.substr(0, cut)));
        mask = s.substr(cut + 1);
    }
    std::string lowMask = Big5ToLowerAscii(mask);

    struct Hit {
        CString name;
        std::string folded;
    };
    std::vector<Hit> hits;
    for (const std::string& osName : ListFolder(osFolder)) {
        CString name = FromOsText(osName);
        std::string folded = Big5ToLowerAscii(name.view());
        if (!WildcardMatch(lowMask, folded))
            continue;
        struct stat st;
        if (stat(JoinOs(osFolder.empty() ? "." : osFolder, osName).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        hits.push_back({std::move(name), std::move(folded)});
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.folded != b.folded)
            return a.folded < b.folded;
        return a.name.str() < b.name.str();
    });
    std::vector<CString> names;
    names.reserve(hits.size());
    for (Hit& h : hits)
        names.push_back(std::move(h.name));
    return names;
}

CString GetProgramFolder() {
    std::string buf(256, '\0');
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0)
            return CString("."); // no /proc: the current folder is the best guess
        if (static_cast<std::size_t>(n) < buf.size()) {
            buf.resize(static_cast<std::size_t>(n));
            break;
        }
        buf.resize(buf.size() * 2);
    }
    std::size_t slash = buf.rfind('/');
    if (slash == std::string::npos)
        return CString(".");
    // A program in the root folder gives "": joined with "\name" that is
    // again "\name", the right place.
    return FromOsPath(buf.substr(0, slash));
}

CString JoinPath(const CString& folder, const CString& name) {
    return folder + "\\" + name;
}

} // namespace fw
