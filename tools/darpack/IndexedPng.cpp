/*
 * Moves palette pictures between PNG files and a memory form with one colour index a byte, using
 * libpng for the file format. Reading and writing run alike: open the file, create the libpng
 * objects, set a jump point, then make the libpng calls in the order the library needs. An error
 * inside those calls reaches a callback that saves the text and jumps back to that point, where
 * the objects are destroyed and false is returned. Palettes are reordered between PNG's red,
 * green, blue and the archive's blue, green, red.
 */
#include "tools/darpack/IndexedPng.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

namespace darpack {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f)
            std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// libpng requires that an error callback does not return, hence the jump. The text is copied
// first, into the pngError string of the function that made the png object.
void OnPngError(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text)
        *text = message;
    png_longjmp(png, 1);
}

// An empty callback drops warnings that libpng would otherwise print to stderr; the work goes on.
void OnPngWarning(png_structp, png_const_charp) {}

} // namespace

bool ReadIndexedPng(const std::string& path, IndexedPng* out, std::string* error) {
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        *error = path + ": " + std::strerror(errno);
        return false;
    }
    std::string pngError;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &pngError, OnPngError, OnPngWarning);
    if (!png) {
        *error = path + ": out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    IndexedPng result;
    std::vector<png_bytep> rows;
    // Everything libpng may jump over is declared above this point.
    if (!info || setjmp(png_jmpbuf(png))) {
        // Reached when info could not be created or when a later libpng call jumped back. The file
        // is closed by f.
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        *error = path + ": " + (pngError.empty() ? std::string("not a readable PNG") : pngError);
        return false;
    }
    png_init_io(png, f.get());
    png_read_info(png, info);
    // Grey and true-colour files hold no palette indices to keep, so they are refused, not
    // converted.
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
        png_destroy_read_struct(&png, &info, nullptr);
        *error = path + ": not a palette picture (the game's pictures are 8-bit colour indices)";
        return false;
    }
    // Values stay as they are: a 1-bit picture gives 0 and 1, not 0 and 255. The pixel buffer
    // below relies on one byte a pixel.
    if (png_get_bit_depth(png, info) < 8)
        png_set_packing(png); // one index a byte
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
        png_set_interlace_handling(png);
    // Puts the settings above into effect, so they have to come before this call.
    png_read_update_info(png, info);
    result.width = static_cast<int>(png_get_image_width(png, info));
    result.height = static_cast<int>(png_get_image_height(png, info));
    if (result.width < 1 || result.width > 32767 || result.height < 1 || result.height > 32767) {
        png_destroy_read_struct(&png, &info, nullptr);
        *error = path + ": pictures are 1 to 32767 pixels each way";
        return false;
    }
    png_colorp colors = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colors, &count);
    result.paletteSize = count;
    for (int i = 0; i < count && i < 256; ++i)
        SetPaletteColor(result.palette, i, colors[i].red, colors[i].green, colors[i].blue);
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    if (png_get_tRNS(png, info, &alpha, &alphaCount, nullptr) && alpha) {
        // The table may be shorter than the palette; entries past its end are opaque. Only alpha 0
        // counts as clear: the alphas 255, 128, 0 give index 2.
        for (int i = 0; i < alphaCount; ++i)
            if (alpha[i] == 0) {
                result.firstClearIndex = i;
                break;
            }
    }
    result.pixels.assign(static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height), 0);
    rows.resize(static_cast<std::size_t>(result.height));
    // The pointers lead into result.pixels, so it must not be resized before the image is read.
    // libpng gets the rows together because an interlaced picture fills them in several passes.
    for (int y = 0; y < result.height; ++y)
        rows[static_cast<std::size_t>(y)] = result.pixels.data() + static_cast<std::size_t>(y) * result.width;
    png_read_image(png, rows.data());
    // Reads on to the end of the PNG, so an error in the chunks after the pixels still fails the
    // call.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    *out = std::move(result);
    return true;
}

bool WriteIndexedPng(const std::string& path, const IndexedPng& picture, int clearIndex, std::string* error) {
    if (picture.width < 1 || picture.height < 1 ||
        picture.pixels.size() !=
            static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
        *error = path + ": the pixels do not match the size";
        return false;
    }
    FilePtr f(std::fopen(path.c_str(), "wb"));
    if (!f) {
        *error = path + ": " + std::strerror(errno);
        return false;
    }
    std::string pngError;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &pngError, OnPngError, OnPngWarning);
    if (!png) {
        *error = path + ": out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    std::vector<png_color> colors(256);
    std::vector<png_byte> alpha;
    std::vector<png_bytep> rows(static_cast<std::size_t>(picture.height));
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        *error = path + ": " + (pngError.empty() ? std::string("could not be written") : pngError);
        return false;
    }
    png_init_io(png, f.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
                 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    for (int i = 0; i < 256; ++i) {
        auto at = static_cast<std::size_t>(i) * 4;
        colors[static_cast<std::size_t>(i)] = {picture.palette[at + 2], picture.palette[at + 1],
                                               picture.palette[at]};
    }
    png_set_PLTE(png, info, colors.data(), 256);
    if (clearIndex >= 0 && clearIndex < 256) {
        // The table need only reach the clear entry: for clearIndex 2 it is 255, 255, 0, and later
        // entries count as opaque.
        alpha.assign(static_cast<std::size_t>(clearIndex) + 1, 255);
        alpha[static_cast<std::size_t>(clearIndex)] = 0;
        png_set_tRNS(png, info, alpha.data(), clearIndex + 1, nullptr);
    }
    // libpng takes non-const row pointers even for writing, hence the cast.
    for (int y = 0; y < picture.height; ++y)
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(picture.pixels.data() + static_cast<std::size_t>(y) * picture.width);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The last bytes may still be in the stdio buffer, and FileCloser ignores the result of
    // fclose, so a full disk has to show here.
    if (std::fflush(f.get()) != 0) {
        *error = path + ": could not be written";
        return false;
    }
    return true;
}

} // namespace darpack
