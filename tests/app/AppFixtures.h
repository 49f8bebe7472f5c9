#pragma once
// Small worlds for the shell's tests: picture archives packed by the
// project's own writer into the test's temporary folder, settings that look
// for pictures and movies there, and the base palette loaded so surfaces
// and views can be made.
#include "data/AppSettings.h"
#include "fw/CString.h"
#include "gfx/PatternStore.h"
#include "tests/data/TempFolder.h"
#include "tools/darpack/DarWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An archive of count pictures of width x height, each filled with its
// number, written to relative (folders made on the way).
inline void WriteArchive(const CTempFolder& folder, const std::string& relative, int count, int width = 4,
                         int height = 4) {
    std::vector<darpack::DarPicture> pictures;
    for (int i = 0; i < count; ++i) {
        darpack::DarPicture picture;
        picture.width = width;
        picture.height = height;
        picture.pixels.assign(static_cast<std::size_t>(width) * height, static_cast<std::uint8_t>(10 + i));
        pictures.push_back(picture);
    }
    darpack::DarPalette palette{};
    for (int i = 0; i < 256; ++i)
        darpack::SetPaletteColor(palette, i, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                 static_cast<std::uint8_t>(i / 2));
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(darpack::EncodeDar(pictures, palette, darpack::DarWriteOptions{}, &bytes, &error)) << error;
    folder.Write(relative, std::string(bytes.begin(), bytes.end()));
}

// Settings whose program folder is the temporary folder, with the pictures
// in image\ and the movies in movie\ below it.
inline void PointSettingsAt(const CTempFolder& folder, CAppSettings& settings) {
    settings.SetProgramFolder(folder.Game());
    settings.SetDirectoryList(CAppSettings::kImage, folder.Game("image"));
    settings.SetDirectoryList(CAppSettings::kMovie, folder.Game("movie"));
}

// The base palette in pattern 0, which every surface takes its colours from.
inline void LoadBasePalette(const CTempFolder& folder) {
    WriteArchive(folder, "basepal.dar", 1, 16, 16);
    ASSERT_EQ(1, PatEntryDARFileOs(0, 1, folder.Os("basepal.dar").string()));
}
