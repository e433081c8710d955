/*
 * Loads the whole file under a size cap and decodes it in two libpng steps, checking the pixel
 * count between them so that no pixel buffer is allocated for a refused image.
 */
#include "platform/assets/png_file.h"

#include <png.h>

#include <string>

#include "platform/storage/atomic_file.h"

namespace Platform {

Result<PngImage> ReadPngFile(const std::filesystem::path& file) {
  const Result<std::string> bytes = ReadFile(file, kMaxPngFileBytes);
  if (!bytes.ok()) return Error{bytes.error()};

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // libpng frees what it holds when a read fails, and when the last step completes.
  if (!png_image_begin_read_from_memory(&image, bytes->data(), bytes->size())) {
    return Error{image.message};
  }
  // Widened first, as 65536 x 65536 would wrap to 0 in 32 bits.
  const auto pixels = static_cast<std::int64_t>(image.width) * image.height;
  if (pixels > kMaxPngPixels) {
    // No libpng call has failed or finished here, so the image must be freed by hand.
    png_image_free(&image);
    return Error{std::to_string(image.width) + "x" + std::to_string(image.height) +
                 " pixels is too large"};
  }
  // PNG_IMAGE_SIZE depends on the format, so it is set first.
  image.format = PNG_FORMAT_RGBA;
  PngImage result;
  result.width = static_cast<int>(image.width);
  result.height = static_cast<int>(image.height);
  result.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr)) {
    return Error{image.message};
  }
  return result;
}

}  // namespace Platform
