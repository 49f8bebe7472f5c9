// big5conv: turns one of the world's UTF-8 text sources into the game's form,
// Big5 (code page 950) with CRLF line ends, at the same relative path in the
// game folder. Any character Big5 cannot hold stops the build with the file,
// line and character, so a stray symbol never reaches the game as '?'.
//
//   big5conv IN.txt OUT.txt
#include "fw/Big5.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

bool ReadAll(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The first character of a line that has no Big5 form, for the message.
std::string FirstBadCharacter(const std::string& line) {
    for (std::size_t i = 0; i < line.size();) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        std::string one = line.substr(i, n), ignored;
        if (!fw::Utf8ToBig5Strict(one, ignored))
            return one;
        i += n;
    }
    return std::string();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: big5conv IN OUT\n");
        return 2;
    }
    const std::string inPath = argv[1], outPath = argv[2];
    std::string text;
    if (!ReadAll(inPath, &text)) {
        std::fprintf(stderr, "%s: cannot be read\n", inPath.c_str());
        return 1;
    }
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);

    std::string out;
    out.reserve(text.size() + text.size() / 16);
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        bool hasEnd = end != std::string::npos;
        std::string line = text.substr(start, hasEnd ? end - start : std::string::npos);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ++lineNumber;
        std::string big5;
        if (!fw::Utf8ToBig5Strict(line, big5)) {
            std::string bad = FirstBadCharacter(line);
            std::fprintf(stderr, "%s:%d: the character \"%s\" has no Big5 form\n", inPath.c_str(), lineNumber,
                         bad.empty() ? "?" : bad.c_str());
            return 1;
        }
        out += big5;
        if (hasEnd)
            out += "\r\n";
        start = hasEnd ? end + 1 : text.size();
    }

    std::error_code ec;
    std::filesystem::path target(outPath);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temp = outPath + ".tmp";
    {
        std::ofstream o(temp, std::ios::binary | std::ios::trunc);
        o.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!o) {
            std::fprintf(stderr, "%s: cannot be written\n", temp.c_str());
            return 1;
        }
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::fprintf(stderr, "%s: cannot be written: %s\n", outPath.c_str(), ec.message().c_str());
        std::filesystem::remove(temp, ec);
        return 1;
    }
    return 0;
}
