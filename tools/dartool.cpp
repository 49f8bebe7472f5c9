// dartool: packs indexed PNG pictures into a .dar picture archive and lists
// what an archive holds. Used to build the game's sample pictures.
#include "tools/darpack/DarWriter.h"
#include "tools/darpack/IndexedPng.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// ParsePicture and Pack carry out this syntax, so the text has to change with them. For example,
// IN.png:16,31:none:24 sets the hot spot 16,31, makes the picture opaque and draws its top 24
// rows.
const char kHelp[] = "usage:\n"
                     "  dartool pack OUT.dar [--palette PAL.png] [--version 0|1] PICTURE...\n"
                     "  dartool list IN.dar\n"
                     "\n"
                     "PICTURE is IN.png[:HOTX,HOTY[:TRANSPARENT[:VISIBLE]]]\n"
                     "  IN.png       a palette (indexed) PNG; its colour indices are kept as they are\n"
                     "  HOTX,HOTY    the hot spot, the point placed at a sprite's position (default 0,0)\n"
                     "  TRANSPARENT  the colour index not drawn, or 'none' for an opaque picture\n"
                     "               (default: the first palette entry the PNG marks fully transparent,\n"
                     "               else opaque)\n"
                     "  VISIBLE      the number of top rows drawn (default: all)\n"
                     "\n"
                     "The archive's palette is taken from --palette, else from the first picture.\n"
                     "Every picture of an archive shares that one palette; a picture whose own\n"
                     "palette differs is packed with its indices unchanged and a warning.\n"
                     "Version 1 (the default) keeps hot spots and visible rows; version 0 drops them.\n"
                     "The archive is written only when every picture was read.\n";

// The range covers both signed and unsigned 16-bit values, so callers narrow it further. Text
// after the digits, as in 12x, is refused. A number too big for long comes back from strtol as the
// limit of the type and fails the range test.
bool ParseInt(const std::string& s, int* out) {
    // For empty text strtol gives 0 and leaves end at the terminator, which would pass the test
    // below.
    if (s.empty())
        return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || v < -32768 || v > 65535)
        return false;
    *out = static_cast<int>(v);
    return true;
}

// Empty parts are kept and there is at least one part: a::b gives a, an empty part and b, and text
// without the separator comes back whole. Callers can therefore use part 0 without a check.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (;;) {
        std::size_t next = s.find(sep, at);
        parts.push_back(s.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos)
            return parts;
        at = next + 1;
    }
}

// The PNG is read first and supplies the defaults; the fields after it then replace them. Fields
// go by position, so a visible row count needs a hot spot and a transparent colour before it. On
// failure pic may be half filled, and Pack stops without using it.
bool ParsePicture(const std::string& pictureArg, darpack::DarPicture* pic, darpack::DarPalette* palette,
                  std::string* error) {
    std::vector<std::string> parts = Split(pictureArg, ':');
    if (parts.size() > 4) {
        *error = pictureArg + ": too many ':' fields";
        return false;
    }
    darpack::IndexedPng png;
    if (!darpack::ReadIndexedPng(parts[0], &png, error))
        return false;
    pic->width = png.width;
    pic->height = png.height;
    pic->pixels = std::move(png.pixels);
    // Stays in force when the argument has no third field.
    pic->transparent = png.firstClearIndex;
    *palette = png.palette;
    if (parts.size() > 1) {
        // ParseInt already refuses numbers below -32768 but lets 65535 through, so only the upper
        // limit is tested here.
        std::vector<std::string> hot = Split(parts[1], ',');
        if (hot.size() != 2 || !ParseInt(hot[0], &pic->hotX) || !ParseInt(hot[1], &pic->hotY) ||
            pic->hotX > 32767 || pic->hotY > 32767) {
            *error = pictureArg + ": the hot spot is HOTX,HOTY";
            return false;
        }
    }
    if (parts.size() > 2) {
        if (parts[2] == "none") {
            pic->transparent = -1;
        } else if (!ParseInt(parts[2], &pic->transparent) || pic->transparent < 0 || pic->transparent > 255) {
            *error = pictureArg + ": the transparent colour is 0 to 255 or 'none'";
            return false;
        }
    }
    if (parts.size() > 3) {
        // The limit is the height from the PNG, so this has to follow the read. 0 is accepted.
        // Without this field visibleRows stays -1, which EncodeDar takes as all rows.
        if (!ParseInt(parts[3], &pic->visibleRows) || pic->visibleRows < 0 ||
            pic->visibleRows > pic->height) {
            *error = pictureArg + ": the visible rows are 0 to the picture's height";
            return false;
        }
    }
    return true;
}

// Returns 2 for wrong use and 1 when a picture or the output fails. argv still begins with the
// program name and the command, so the archive is argv[2], and options and pictures follow in any
// mix.
int Pack(int argc, char** argv) {
    if (argc < 3) {
        std::fputs(kHelp, stderr);
        return 2;
    }
    std::string out = argv[2];
    std::string paletteFile;
    darpack::DarWriteOptions options;
    std::vector<std::string> pictureArgs;
    for (int i = 3; i < argc; ++i) {
        std::string a = argv[i];
        // As the last argument, with no value after it, this option falls through to the unknown
        // option branch.
        if (a == "--palette" && i + 1 < argc) {
            paletteFile = argv[++i];
        } else if (a == "--version" && i + 1 < argc) {
            std::string v = argv[++i];
            if (v != "0" && v != "1") {
                std::fprintf(stderr, "dartool: the version is 0 or 1\n");
                return 2;
            }
            // '1' - '0' is 1. The header length keeps its default of 14, which is enough for
            // version 1 to store hot spot and visible rows.
            options.version = v[0] - '0';
        } else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "dartool: unknown option %s\n%s", a.c_str(), kHelp);
            return 2;
        } else {
            // The order on the command line becomes the order in the archive.
            pictureArgs.push_back(a);
        }
    }
    std::string error;
    darpack::DarPalette palette{};
    bool havePalette = false;
    if (!paletteFile.empty()) {
        darpack::IndexedPng png;
        if (!darpack::ReadIndexedPng(paletteFile, &png, &error)) {
            std::fprintf(stderr, "dartool: %s\n", error.c_str());
            return 1;
        }
        palette = png.palette;
        havePalette = true;
    }
    std::vector<darpack::DarPicture> pictures;
    for (const std::string& pictureArg : pictureArgs) {
        darpack::DarPicture pic;
        darpack::DarPalette own{};
        if (!ParsePicture(pictureArg, &pic, &own, &error)) {
            std::fprintf(stderr, "dartool: %s\n", error.c_str());
            return 1;
        }
        // Only the first picture can set the palette, and only without --palette; later ones are
        // just compared with it.
        if (!havePalette) {
            palette = own;
            havePalette = true;
        } else if (own != palette) {
            // The comparison covers all 256 entries, and those a PNG does not define are black. A
            // picture with the same colours but a shorter palette therefore brings this warning
            // too, unless the missing entries are black.
            std::fprintf(stderr, "dartool: warning: %s has a palette of its own; packed with the archive's\n",
                         Split(pictureArg, ':')[0].c_str());
        }
        pictures.push_back(std::move(pic));
    }
    std::vector<std::uint8_t> bytes;
    // The output path is first touched here, after every picture has been read. A failed encode
    // ends the condition early, so nothing is written.
    if (!darpack::EncodeDar(pictures, palette, options, &bytes, &error) ||
        !darpack::WriteFileBytes(out, bytes, &error)) {
        std::fprintf(stderr, "dartool: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %zu pictures, %zu bytes\n", out.c_str(), pictures.size(), bytes.size());
    return 0;
}

// The whole file is loaded because ListDar works on bytes in memory.
int List(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) {
        std::fprintf(stderr, "dartool: %s: %s\n", path, std::strerror(errno));
        return 1;
    }
    std::vector<std::uint8_t> bytes;
    unsigned char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    darpack::DarListing listing;
    std::string error;
    if (!darpack::ListDar(bytes, &listing, &error)) {
        std::fprintf(stderr, "dartool: %s: %s\n", path, error.c_str());
        return 1;
    }
    std::printf("%s: version %d, %d pictures\n", path, listing.version, listing.count);
    std::printf("%5s %6s %6s %8s %13s %12s %7s\n", "#", "width", "rows", "visible", "hot spot", "transparent",
                "stride");
    for (std::size_t i = 0; i < listing.patterns.size(); ++i) {
        const darpack::DarListedPattern& p = listing.patterns[i];
        // The values come from signed 16-bit fields, so the longest text is (-32768,-32768), 15
        // characters and the terminator.
        char hot[32];
        std::snprintf(hot, sizeof hot, "(%d,%d)", p.hotX, p.hotY);
        char key[16];
        if (p.transparent < 0)
            std::snprintf(key, sizeof key, "none");
        else
            std::snprintf(key, sizeof key, "%d", p.transparent);
        // Numbers here start at 0, while ListDar's messages count from 1: picture 3 in a message
        // is number 2 in this table.
        std::printf("%5zu %6d %6d %8d %13s %12s %7d\n", i, p.width, p.storedRows, p.visibleRows, hot, key,
                    p.stride);
    }
    return 0;
}

} // namespace

// Help that was asked for goes to stdout with exit code 0; wrong use prints the same text to
// stderr and returns 2.
int main(int argc, char** argv) {
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "pack") == 0)
        return Pack(argc, argv);
    // Any other number of arguments for list falls through to the usage text, while Pack checks
    // its own count.
    if (argc == 3 && std::strcmp(argv[1], "list") == 0)
        return List(argv[2]);
    std::fputs(kHelp, stderr);
    return 2;
}
