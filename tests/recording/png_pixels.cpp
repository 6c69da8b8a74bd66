/*
 * Reads a PNG in two steps with libpng's simplified API: header first, then pixels into a buffer
 * sized from it.
 */
#include "tests/recording/png_pixels.h"

#include <png.h>

bool ReadPngPixels(const std::string& path, PngPixels& pixels, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    error = image.message;
    return false;
  }
  // Must be set before PNG_IMAGE_SIZE, which takes the bytes per pixel from it.
  image.format = PNG_FORMAT_RGBA;
  pixels.width = static_cast<int>(image.width);
  pixels.height = static_cast<int>(image.height);
  pixels.rgba.assign(PNG_IMAGE_SIZE(image), 0);
  if (png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr) == 0) {
    error = image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}
