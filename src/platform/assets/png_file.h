#pragma once
// PNG files decoded with libpng, the system's maintained decoder: images are shipped files,
// but a damaged install must not make the decoder write out of bounds or take gigabytes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/base/result.h"

namespace Platform {

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows from the top
};

// Larger files and images are refused before decoding.
inline constexpr std::size_t kMaxPngFileBytes = 64u * 1024u * 1024u;
inline constexpr std::int64_t kMaxPngPixels = 8192LL * 8192LL;

// Reads a PNG of any bit depth and colour type as 8-bit RGBA; the error says what is wrong.
Result<PngImage> ReadPngFile(const std::filesystem::path& file);

}  // namespace Platform
