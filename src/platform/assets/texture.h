#pragma once
// An image loaded from the assets: 8-bit RGBA pixels, rows top to bottom.

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
  std::string path;                // the resource path it was loaded from
};

}  // namespace Platform
