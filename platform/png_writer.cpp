#include "platform/png_writer.h"

#include <dlfcn.h>
#include <png.h>

#include <cstring>
#include <string>
#include <type_traits>

#include "platform/graphics.h"

namespace {

#define TAVORN_STRINGIFY_NUMBER(n) #n
#define TAVORN_NUMBER_TEXT(n) TAVORN_STRINGIFY_NUMBER(n)
constexpr const char* PngLibraryFile =
    "libpng" TAVORN_NUMBER_TEXT(PNG_LIBPNG_VER_DLLNUM) ".so." TAVORN_NUMBER_TEXT(PNG_LIBPNG_VER_SONUM);

// libpng is opened when a picture is first written, not at start-up: a headless run that
// takes no shot then maps neither it nor zlib, which it pays for in every start. The
// library stays loaded for the rest of the run; opening it again only takes a reference.
struct PngCalls {
  decltype(&png_image_write_to_memory) writeToMemory = nullptr;
  decltype(&png_image_free) free = nullptr;
};

bool OpenPng(PngCalls& calls, std::string& error) {
  void* library = dlopen(PngLibraryFile, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = dlerror();
    error = why != nullptr ? why : std::string("cannot load ") + PngLibraryFile;
    return false;
  }
  const auto find = [&](auto& call, const char* name) {
    call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(library, name));
    if (call == nullptr) error = std::string(PngLibraryFile) + " has no " + name;
    return call != nullptr;
  };
  return find(calls.writeToMemory, "png_image_write_to_memory") && find(calls.free, "png_image_free");
}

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
  PngCalls calls;
  if (!OpenPng(calls, error)) return false;
  ScreenImage screen;
  png_alloc_size_t size = 0;
  // Without a buffer the call only measures the file.
  if (calls.writeToMemory(&screen.image, nullptr, &size, 0, FramebufferPixels(), ScreenWidth, screen.colourMap) == 0) {
    error = screen.image.message;
    calls.free(&screen.image);
    return false;
  }
  png.resize(size);
  const bool written = calls.writeToMemory(&screen.image, png.data(), &size, 0, FramebufferPixels(), ScreenWidth,
                                           screen.colourMap) != 0;
  if (!written) error = screen.image.message;
  calls.free(&screen.image);
  png.resize(written ? size : 0);
  return written;
}
