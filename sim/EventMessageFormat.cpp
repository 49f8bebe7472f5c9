// The event dialog's message with the event's factor in it.
#include "sim/EventMessageFormat.h"

#include "fw/Big5.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Widths and precisions beyond what the dialog can show change nothing but
// the length of the text, which is cut anyway.
constexpr int kMaxFieldWidth = kEventMessageBytes;

// Reads a run of digits, capped; -1 when there is none.
int ReadDigits(std::string_view s, std::size_t& i) {
    if (i >= s.size() || s[i] < '0' || s[i] > '9')
        return -1;
    int value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        value = std::min(value * 10 + (s[i] - '0'), kMaxFieldWidth);
        ++i;
    }
    return value;
}

// The number conversion starting at the '%' at s[at]: the formatted factor
// and the length of the conversion; none when it is not one.
std::optional<std::pair<std::string, std::size_t>> FormatConversion(std::string_view s, std::size_t at,
                                                                    double factor) {
    std::size_t i = at + 1;
    std::string flags;
    while (i < s.size() && std::string_view("-+ #0").find(s[i]) != std::string_view::npos) {
        if (flags.find(s[i]) == std::string::npos)
            flags += s[i];
        ++i;
    }
    const int width = ReadDigits(s, i);
    int precision = -1;
    if (i < s.size() && s[i] == '.') {
        ++i;
        precision = std::max(ReadDigits(s, i), 0);
    }
    if (i < s.size() && s[i] == 'l')
        ++i;
    if (i >= s.size() || std::string_view("fFeEgG").find(s[i]) == std::string_view::npos)
        return std::nullopt;
    std::string format = "%" + flags;
    if (width >= 0)
        format += std::to_string(width);
    if (precision >= 0)
        format += "." + std::to_string(precision);
    format += s[i];
    const int needed = std::snprintf(nullptr, 0, format.c_str(), factor);
    if (needed < 0)
        return std::nullopt;
    std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
    std::snprintf(buffer.data(), buffer.size(), format.c_str(), factor);
    return std::make_pair(std::string(buffer.data(), static_cast<std::size_t>(needed)), i + 1 - at);
}

// Cuts to at most maxBytes without splitting a double-byte character.
std::string CutToFit(std::string text, int maxBytes) {
    const std::size_t limit = static_cast<std::size_t>(std::max(maxBytes, 0));
    if (text.size() <= limit)
        return text;
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + fw::Big5CharLen(text, end);
        if (next > limit)
            break;
        end = next;
    }
    text.resize(end);
    return text;
}

} // namespace

CString FormatEventMessage(const CString& text, double factor, int maxBytes) {
    const std::string_view s = text.view();
    if (fw::Big5Find(s, '%') == std::string_view::npos)
        return CString(CutToFit(std::string(s), maxBytes));
    std::string out;
    bool converted = false;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = fw::Big5CharLen(s, i);
        if (n == 1 && s[i] == '%') {
            if (i + 1 < s.size() && s[i + 1] == '%') {
                out += '%';
                i += 2;
                continue;
            }
            if (!converted) {
                if (auto done = FormatConversion(s, i, factor)) {
                    out += done->first;
                    i += done->second;
                    converted = true;
                    continue;
                }
            }
        }
        out.append(s.substr(i, n));
        i += n;
        // Nothing past the limit can be shown; a long field need not be
        // built in full either.
        if (out.size() > static_cast<std::size_t>(std::max(maxBytes, 0)) + 4)
            break;
    }
    return CString(CutToFit(std::move(out), maxBytes));
}
