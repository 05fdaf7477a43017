/*
 * Saves and loads 32-bit pixels, alpha in the top byte and then red, green and blue, as PNG files
 * through libpng's simplified interface. Both ways pass through a buffer of R, G, B, A bytes.
 */
#include "platform/png.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace plat {

bool SavePng(const std::string& path, const std::uint32_t* pixels, int width, int height) {
  if (!pixels || width <= 0 || height <= 0) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    // 0x80112233 becomes the bytes 11 22 33 80.
    std::uint32_t p = pixels[i];
    rgba[i * 4 + 0] = static_cast<std::uint8_t>(p >> 16);
    rgba[i * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
    rgba[i * 4 + 2] = static_cast<std::uint8_t>(p);
    rgba[i * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
  }
  return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

bool LoadPng(const std::string& path, std::vector<std::uint32_t>& pixels, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Set after the header is read, which fills in the file's own format; libpng then converts grey
  // or palette images to RGBA.
  image.format = PNG_FORMAT_RGBA;
  // Keeps the byte buffer to 1 GiB at most (16384 x 16384 x 4). The early return must free what
  // the begin call allocated.
  if (image.width > 16384 || image.height > 16384) {
    png_image_free(&image);
    return false;
  }
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return false;
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  pixels.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = (std::uint32_t{rgba[i * 4 + 3]} << 24) | (std::uint32_t{rgba[i * 4]} << 16) |
                (std::uint32_t{rgba[i * 4 + 1]} << 8) | rgba[i * 4 + 2];
  return true;
}

}  // namespace plat
