#pragma once
// Reading back what Ghostscript renders from the program's EPS files.
#include <cstdint>
#include <string>
#include <vector>

// An RGB image, rows from the top.
struct Rendering {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  // Mean of the three channels, 0 black .. 255 white; outside the image 255.
  int Grey(int x, int y) const;
  bool Dark(int x, int y) const { return Grey(x, y) < 96; }
  bool Light(int x, int y) const { return Grey(x, y) > 160; }
  // How many pixels of the rectangle [x0, x1] x [y0, y1] are dark (or light).
  int CountDark(int x0, int y0, int x1, int y1) const;
  int CountLight(int x0, int y0, int x1, int y1) const;
};

// Reads a PNG; an unreadable file fails the test and gives an empty image.
Rendering ReadPng(const std::string& path);

// The board as found on a rendering: its outer lines, from which the grid step and the
// pixel of any point follow. Found from the dark runs of the image's middle row and column.
struct FoundBoard {
  int left = -1, right = -1, top = -1, bottom = -1;
  double step = 0;
  int X(int column) const;
  int Y(int row) const;
};
FoundBoard FindBoard(const Rendering& image, int gridmax);

// Renders eps at dpi into png (pages numbered when png holds "%d"); fails the test on a
// non-zero exit or any "Error" in Ghostscript's output.
void RenderOrFail(const std::string& eps, const std::string& png, int dpi);
