#pragma once
// The pixels of a PNG file, for comparing two screen shots point by point.
#include <cstdint>
#include <string>
#include <vector>

struct PngPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // row by row, four bytes a pixel
};

// False with libpng's message when the file is no PNG it can read.
bool ReadPngPixels(const std::string& path, PngPixels& pixels, std::string& error);
