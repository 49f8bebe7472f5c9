#pragma once
// A fresh folder under the system's temporary folder that the test works in:
// the current folder moves into it for the lifetime of the object (the game
// reads global.kvt and searches "." first) and moves back afterwards. The
// folder and everything in it is removed at the end.
#include "fw/CString.h"
#include "fw/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

class CTempFolder {
public:
    CTempFolder() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "korvel-data-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        m_root = pattern;
        m_previous = fs::current_path();
        fs::current_path(m_root);
    }
    ~CTempFolder() {
        std::error_code ec;
        std::filesystem::current_path(m_previous, ec);
        std::filesystem::remove_all(m_root, ec);
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::filesystem::path& Root() const { return m_root; }
    // The path of a part of the folder in the OS form.
    std::filesystem::path Os(const std::string& relative) const { return m_root / relative; }
    // The same in the game's form (Big5, '\').
    CString Game(const std::string& relative = std::string()) const {
        return fw::FromOsPath(relative.empty() ? m_root.string() : (m_root / relative).string());
    }

    // Writes bytes exactly as given; folders on the way are made.
    void Write(const std::string& relative, const std::string& bytes) const {
        const auto path = m_root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out)
            ADD_FAILURE() << "cannot write " << path;
    }
    void MakeFolder(const std::string& relative) const {
        std::filesystem::create_directories(m_root / relative);
    }
    void Remove(const std::string& relative) const { std::filesystem::remove(m_root / relative); }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_previous;
};
