#include "platform/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/graphics.h"

namespace {

// The framebuffer's indices go out unchanged as a colour-mapped PNG whose map holds the
// colours the indices show, index 0 taking the background colour.
struct ScreenImage {
  png_color colourMap[16];
  png_image image;

  ScreenImage() {
    for (int i = 0; i < 16; ++i) {
      const std::uint32_t rgb = DisplayColour(static_cast<std::uint8_t>(i));
      colourMap[i].red = static_cast<png_byte>(rgb >> 16);
      colourMap[i].green = static_cast<png_byte>(rgb >> 8);
      colourMap[i].blue = static_cast<png_byte>(rgb);
    }
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = ScreenWidth;
    image.height = ScreenHeight;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 16;
  }
};

}  // namespace

bool EncodeScreenPng(std::string& png, std::string& error) {
  ScreenImage screen;
  png_alloc_size_t size = 0;
  if (png_image_write_get_memory_size(screen.image, size, 0, FramebufferPixels(), ScreenWidth, screen.colourMap) ==
      0) {
    error = screen.image.message;
    png_image_free(&screen.image);
    return false;
  }
  png.resize(size);
  const bool written = png_image_write_to_memory(&screen.image, png.data(), &size, 0, FramebufferPixels(),
                                                 ScreenWidth, screen.colourMap) != 0;
  if (!written) error = screen.image.message;
  png_image_free(&screen.image);
  png.resize(written ? size : 0);
  return written;
}

bool WriteScreenPng(const std::string& path, std::string& error) {
  ScreenImage screen;
  png_image& image = screen.image;
  png_color* colourMap = screen.colourMap;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  const bool written =
      png_image_write_to_stdio(&image, file, 0, FramebufferPixels(), ScreenWidth, colourMap) != 0;
  const std::string message = image.message;
  png_image_free(&image);
  const bool flushed = std::fflush(file) == 0;
  const int flushError = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written) {
    error = "cannot write " + path + ": " + message;
    return false;
  }
  if (!flushed || !closed) {
    error = "cannot write " + path + ": " + std::strerror(flushError);
    return false;
  }
  return true;
}
