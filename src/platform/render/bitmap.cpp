/*
 * Saves bitmaps as PNG files and loads them back, reporting failures as errors that name the file.
 * Saving checks the pixel buffer against the dimensions before the encoder reads it.
 */
#include "platform/render/bitmap.h"

#include <stb_image_write.h>

#include <string>
#include <utility>

#include "platform/assets/png_file.h"
#include "platform/storage/atomic_file.h"

namespace Platform {

Status SavePng(const Bitmap& image, const std::filesystem::path& file) {
  // Widening before the multiplication keeps the product out of int range limits: 1920 x 1080
  // needs 8,294,400 bytes. A negative size gives a meaningless product, but the next test rejects
  // it.
  const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * 4;
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
    return Error{"Cannot write " + file.string() + ": the image is empty or its size is wrong"};
  }
  // Encoded in memory, then written atomically: a screenshot is never half a file.
  std::string png;
  // Appends, so the encoder may deliver its output in several pieces.
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
  };
  // The last argument is the row stride in bytes; rows are packed without padding.
  if (stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(),
                             image.width * 4) == 0) {
    return Error{"Cannot write " + file.string() + ": PNG encoding failed"};
  }
  return WriteFileAtomic(file, png, Durability::NoFlush);
}

Result<Bitmap> LoadPng(const std::filesystem::path& file) {
  Result<PngImage> read = ReadPngFile(file);
  if (!read.ok()) return Error{"Cannot read " + file.string() + ": " + read.error()};
  Bitmap image;
  image.width = read->width;
  image.height = read->height;
  image.rgba = std::move(read->rgba);
  return image;
}

}  // namespace Platform
