#pragma once
// A frame read back from the GPU, and PNG files of it.

#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/glm.hpp>

#include "platform/base/result.h"

namespace Platform {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows from the top (as in files)

  // The pixel in column x of row `row`, counted from the top.
  glm::u8vec4 Pixel(int x, int row) const {
    const std::size_t i = (static_cast<std::size_t>(row) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
  // The pixel at screen point (x, y): origin at the bottom left, y up, as the overlay and the
  // camera count.
  glm::u8vec4 ScreenPixel(int x, int y) const { return Pixel(x, height - 1 - y); }
};

// Writes the image as an 8-bit RGBA PNG; the error names the file.
Status SavePng(const Bitmap& image, const std::filesystem::path& file);
// Reads a PNG (any bit depth or channel count) as 8-bit RGBA; the error names the file.
Result<Bitmap> LoadPng(const std::filesystem::path& file);

}  // namespace Platform
