/*
 * Scans Big5 text without mistaking the second byte of a character for a letter or symbol, and
 * converts between Big5 and UTF-8 through iconv. The scans walk from the first byte in steps of
 * Big5CharLen, because a byte in the middle does not show by itself whether it is a trail byte.
 * The four conversion functions share two converters, one per direction, that live for the whole
 * run and are each used under their own lock.
 */
#include "fw/Big5.h"

#include <cerrno>
#include <iconv.h>
#include <mutex>

namespace fw {

std::string Big5ToLowerAscii(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size();) {
        std::size_t n = Big5CharLen(out, i);
        // Only single-byte characters change. In the bytes A4 41 the 0x41 looks like 'A' but is a
        // trail byte; n is 2 there, so it is stepped over.
        if (n == 1 && out[i] >= 'A' && out[i] <= 'Z')
            out[i] = static_cast<char>(out[i] - 'A' + 'a');
        i += n;
    }
    return out;
}

std::string Big5ToUpperAscii(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size();) {
        std::size_t n = Big5CharLen(out, i);
        if (n == 1 && out[i] >= 'a' && out[i] <= 'z')
            out[i] = static_cast<char>(out[i] - 'a' + 'A');
        i += n;
    }
    return out;
}

std::size_t Big5Find(std::string_view s, char ch, std::size_t start) {
    // The walk begins at 0 even when start is larger, since start itself may fall on a trail byte.
    // A start inside a character therefore finds nothing before the next whole one.
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = Big5CharLen(s, i);
        if (i >= start && n == 1 && s[i] == ch)
            return i;
        i += n;
    }
    return std::string_view::npos;
}

std::size_t Big5ReverseFind(std::string_view s, char ch) {
    // Runs forward and keeps the latest hit; going backwards could not tell a trail byte from a
    // single-byte character.
    std::size_t found = std::string_view::npos;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = Big5CharLen(s, i);
        if (n == 1 && s[i] == ch)
            found = i;
        i += n;
    }
    return found;
}

std::size_t Big5FindOneOf(std::string_view s, std::string_view set, std::size_t start) {
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = Big5CharLen(s, i);
        if (i >= start && n == 1 && set.find(s[i]) != std::string_view::npos)
            return i;
        i += n;
    }
    return std::string_view::npos;
}

std::size_t Big5FindSub(std::string_view s, std::string_view sub, std::size_t start) {
    // Empty text matches at start itself, including start == s.size(), where the loop below would
    // never arrive.
    if (sub.empty())
        return start <= s.size() ? start : std::string_view::npos;
    for (std::size_t i = 0; i < s.size();) {
        if (i >= start && s.compare(i, sub.size(), sub) == 0)
            return i;
        i += Big5CharLen(s, i);
    }
    return std::string_view::npos;
}

namespace {

// iconv descriptors are not thread-safe; one per direction, guarded.
struct Converter {
    iconv_t cd;
    std::mutex lock;
    Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~Converter() {
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
    }

    // Converts in; on a character without counterpart either writes '?' and
    // skips one input character (lenient) or fails (strict).
    bool Run(std::string_view in, std::string& out, bool strict, bool inputIsBig5) {
        out.clear();
        if (cd == reinterpret_cast<iconv_t>(-1))
            return false;
        std::lock_guard<std::mutex> guard(lock);
        // Puts the descriptor back in its initial state, as an earlier strict run may have stopped
        // halfway through a text.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        std::size_t pos = 0;
        char buf[1024];
        bool ok = true;
        while (pos < in.size()) {
            char* src = const_cast<char*>(in.data() + pos);
            std::size_t srcLeft = in.size() - pos;
            char* dst = buf;
            std::size_t dstLeft = sizeof buf;
            std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
            // Saved at once, because the append below may change errno.
            int err = errno;
            // iconv moves src and dst forward even when it reports an error, so the part converted
            // before the problem is kept and pos lands on the first byte not consumed.
            out.append(buf, static_cast<std::size_t>(dst - buf));
            pos = static_cast<std::size_t>(src - in.data());
            if (r != static_cast<std::size_t>(-1))
                continue;
            // Only buf was full. Its bytes are already in out, so the next round goes on from pos
            // with an empty buffer.
            if (err == E2BIG)
                continue;
            // EILSEQ or EINVAL: an unconvertible or truncated character.
            ok = false;
            // In strict mode out is left holding the text converted up to this point.
            if (strict)
                return false;
            out.push_back('?');
            if (inputIsBig5) {
                // Steps over a two-byte character whole, so it yields one '?' and its trail byte
                // is not converted as a letter. The step is at least 1, so the loop always
                // advances.
                pos += Big5CharLen(in, pos);
            } else {
                // Skip one UTF-8 sequence.
                ++pos;
                // Continuation bytes have the form 10xxxxxx. For E2 82 AC, pos moves past all
                // three bytes and a single '?' stands for them.
                while (pos < in.size() && (static_cast<unsigned char>(in[pos]) & 0xC0) == 0x80)
                    ++pos;
            }
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
        return ok;
    }
};

Converter& ToUtf8() {
    static Converter c("UTF-8", "CP950");
    return c;
}
Converter& ToBig5() {
    static Converter c("CP950", "UTF-8");
    return c;
}

} // namespace

std::string Big5ToUtf8(std::string_view big5) {
    std::string out;
    ToUtf8().Run(big5, out, false, true);
    return out;
}

std::string Utf8ToBig5(std::string_view utf8) {
    std::string out;
    ToBig5().Run(utf8, out, false, false);
    return out;
}

bool Big5ToUtf8Strict(std::string_view big5, std::string& out) { return ToUtf8().Run(big5, out, true, true); }
bool Utf8ToBig5Strict(std::string_view utf8, std::string& out) { return ToBig5().Run(utf8, out, true, false); }

} // namespace fw
