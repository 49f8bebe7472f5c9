#pragma once
// What every generator needs around the drawing: writing archives with the
// base palette into the game folder, contact sheets for checking the
// pictures by eye, and a common main().
//
// A generator is one source file tools/art/gen_<domain>.cpp with
//
//     static bool Generate(const std::string& gameDir) { ... }
//     int main(int argc, char** argv) { return art::RunGenerator(argc, argv, Generate); }
//
// The build runs it as `gen_<domain> <game folder>` (and again whenever the
// generator changes). `gen_<domain> <game folder> --sheet <png>` also asks for
// a contact sheet of every archive it wrote (`--scale N` enlarges it N times
// for looking at small sprites); RunGenerator writes the PNG at the end.
#include "tools/art/Canvas.h"
#include "tools/darpack/DarWriter.h"

#include <functional>
#include <string>
#include <vector>

namespace art {

// gameDir/sub, made with its parents when missing ("image", "se", ...). An
// empty string and a message on stderr when it cannot be made.
std::string GameFolder(const std::string& gameDir, const std::string& sub);

// Writes a version-1 archive (14-byte headers) with the base palette. Prints
// the reason on stderr and returns false when the pictures cannot be packed.
// When a contact sheet is wanted the pictures are added to it as well.
bool WriteArchive(const std::string& path, const std::vector<darpack::DarPicture>& pictures);

// Writes raw bytes (wave files, movies) replacing the file only when all of
// it was written; false with a message on stderr.
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Contact sheets: every archive written by WriteArchive goes on the sheet as
// one row, marked by a coloured bar at its left (rows in the order written).
void SetContactSheet(const std::string& pngPath);
// Adds a row of pictures that are not written as an archive (movie frames)
// when a sheet is wanted; nothing otherwise.
void AddToContactSheet(const std::vector<darpack::DarPicture>& pictures);
// Writes the sheet to pngPath: each row is a list of pictures drawn on a
// grey checkerboard so transparent parts show.
bool WriteContactSheet(const std::string& pngPath, const std::vector<std::vector<darpack::DarPicture>>& rows,
                       int maxWidth = 1280, int scale = 1);

// Parses the arguments (game folder, optional --sheet PNG), runs the
// generator, writes the sheet, and returns the process exit code.
int RunGenerator(int argc, char** argv, const std::function<bool(const std::string& gameDir)>& generate);

} // namespace art
