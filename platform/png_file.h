// One PNG writer for the headless frame and the picture programs: 8 bits a
// sample, rows top first, no interlace.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace platform {

enum class PngPixels {
  Palette16,  // one byte a pixel, an attribute 0 to 15 of the palette given
  Rgb,        // three bytes a pixel
  Rgba,       // four bytes a pixel
};

// Writes width x height pixels to path; the palette (DAC levels 0 to 63) is
// needed for Palette16 only. False when the file cannot be written.
bool writePngFile(const std::string& path, int width, int height, PngPixels kind,
                  const uint8_t* pixels, const std::array<Rgb, 16>* palette = nullptr);

}  // namespace platform
