/*
 * Writes a PNG through libpng straight from the caller's pixels, one row at a time. libpng reports
 * errors by a long jump, so all its calls after set-up rely on one setjmp, whose branch frees the
 * structures, closes the file and returns false. A file already begun is left on disk.
 */
#include "platform/png_file.h"

#include <png.h>

#include <cstdio>

namespace platform {

namespace {

// The caller says what failed, in one line: libpng's own words stay unsaid.
[[noreturn]] void quietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void quietWarning(png_structp, png_const_charp) {}

}  // namespace

bool writePngFile(const std::string& path, int width, int height, PngPixels kind,
                  const uint8_t* pixels, const std::array<Rgb, 16>* palette) {
  if (kind == PngPixels::Palette16 && palette == nullptr) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // An error in a later libpng call lands here again with a non-zero setjmp. png, info and f are
  // not changed after this point, so their values still hold after the jump.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  const int type = kind == PngPixels::Palette16 ? PNG_COLOR_TYPE_PALETTE
                   : kind == PngPixels::Rgb     ? PNG_COLOR_TYPE_RGB
                                                : PNG_COLOR_TYPE_RGBA;
  const size_t rowBytes = static_cast<size_t>(width) * (kind == PngPixels::Palette16 ? 1
                                                        : kind == PngPixels::Rgb     ? 3
                                                                                     : 4);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (kind == PngPixels::Palette16) {
    png_color colours[16];
    for (int i = 0; i < 16; ++i) {
      // Level 42 becomes 42 * 255 / 63 = 170.
      colours[i].red = dacToByte((*palette)[i].r);
      colours[i].green = dacToByte((*palette)[i].g);
      colours[i].blue = dacToByte((*palette)[i].b);
    }
    png_set_PLTE(png, info, colours, 16);
  }
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(pixels + static_cast<size_t>(y) * rowBytes));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes the last buffered bytes, so a full disk may show only here.
  return std::fclose(f) == 0;
}

}  // namespace platform
