#pragma once
// Helpers shared by the content checks: where the generated game folder is,
// reading its files, and what an archive holds. Each domain's test source
// (tests/content/<Domain>ContentTest.cpp) includes this.
#include "data/DataLine.h"
#include "fw/StdioFile.h"
#include "tools/darpack/DarWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace content {

// The game folder the build made (build/game) and the UTF-8 sources.
inline std::filesystem::path GameDir() {
    return std::filesystem::path(KORVEL_GAME_DIR);
}
inline std::filesystem::path ContentDir() {
    return std::filesystem::path(KORVEL_CONTENT_DIR);
}

inline bool ReadBytes(const std::filesystem::path& path, std::vector<std::uint8_t>* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

inline std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A file of the game folder's sub-folder looked up the way the game's search
// does it (names compared without regard to ASCII case). Empty when missing.
inline std::filesystem::path FindGameFile(const std::string& folder, const std::string& name) {
    std::error_code ec;
    const std::filesystem::path dir = GameDir() / folder;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && Lower(entry.path().filename().string()) == Lower(name))
            return entry.path();
    return {};
}

// The number of pictures in an archive, or -1 when it is missing or damaged.
inline int DarPictureCount(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    if (path.empty() || !ReadBytes(path, &bytes))
        return -1;
    darpack::DarListing listing;
    std::string error;
    if (!darpack::ListDar(bytes, &listing, &error))
        return -1;
    return listing.count;
}

// The full listing of an archive (sizes, hot spots); false when unreadable.
inline bool ListArchive(const std::filesystem::path& path, darpack::DarListing* out) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    return !path.empty() && ReadBytes(path, &bytes) && darpack::ListDar(bytes, out, &error);
}

// A data file as its sections: header -> the significant lines up to the end
// marker, read with the game's line reader. A header line inside a section
// means a missing end marker: the game would read it as data, so it is kept
// as a line and the checks see it.
using Sections = std::map<std::string, std::vector<CString>>;

inline bool ReadSections(const CString& path, Sections* out) {
    CStdioFile file;
    if (!file.Open(path))
        return false;
    CString line;
    std::string section;
    bool inside = false;
    while (ReadDataLine(file, line)) {
        if (!inside) {
            if (line.view().size() > 2 && line.view().front() == '[') {
                section = std::string(line.view());
                inside = true;
                (*out)[section];
            }
            continue;
        }
        if (IsEndLine(line)) {
            inside = false;
            continue;
        }
        (*out)[section].push_back(line);
    }
    return true;
}

// The words of the first key line `key` in a section; empty when absent.
inline CTokenArray KeyLine(const Sections& s, const char* section, const char* key) {
    auto it = s.find(section);
    if (it != s.end())
        for (const CString& line : it->second) {
            CTokenArray words(line);
            if (IsKeyLine(line) && words.GetSize() > 0 && LowerKey(words[0]) == CString(key))
                return words;
        }
    return CTokenArray();
}

} // namespace content
