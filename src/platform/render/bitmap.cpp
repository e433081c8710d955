#include "platform/render/bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/storage/atomic_file.h"

namespace Platform {

Status SavePng(const Bitmap& image, const std::filesystem::path& file) {
  const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * 4;
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
    return Error{"Cannot write " + file.string() + ": the image is empty or its size is wrong"};
  }
  // Encoded in memory, then written atomically: a screenshot is never half a file.
  std::string png;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
  };
  if (stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(),
                             image.width * 4) == 0) {
    return Error{"Cannot write " + file.string() + ": PNG encoding failed"};
  }
  return WriteFileAtomic(file, png, Durability::NoFlush);
}

Result<Bitmap> LoadPng(const std::filesystem::path& file) {
  int width = 0;
  int height = 0;
  int channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load(file.string().c_str(), &width, &height, &channels, 4), stbi_image_free);
  if (!pixels) {
    return Error{"Cannot read " + file.string() + ": " + stbi_failure_reason()};
  }
  Bitmap image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  std::memcpy(image.rgba.data(), pixels.get(), image.rgba.size());
  return image;
}

}  // namespace Platform
