#include "platform/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/graphics_state.h"

struct GraphicsDriver {
  int number;
};
const GraphicsDriver EgaVgaDriver{9};

namespace {

constexpr int VgaDriverNumber = 9;
constexpr int VgaHighMode = 2;

constexpr std::uint32_t VgaPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

GraphicsState state;

std::uint8_t PaletteIndex(int colour) { return static_cast<std::uint8_t>(colour & 15); }

void Touch() { ++state.generation; }

// Returns whether anything of the row lay on the screen.
bool FillRow(int y, int left, int right, std::uint8_t colour) {
  if (y < 0 || y >= ScreenHeight) return false;
  left = std::max(left, 0);
  right = std::min(right, ScreenWidth - 1);
  if (left > right) return false;
  std::memset(state.pixels + y * ScreenWidth + left, colour, static_cast<std::size_t>(right - left + 1));
  return true;
}

// Thick lines are the thin line repeated one pixel to either side, across the line's
// major direction, so a thick line is three pixels wide measured along the minor axis.
void DrawStyledLine(int x1, int y1, int x2, int y2) {
  DrawThinLine(x1, y1, x2, y2, state.drawColour);
  if (state.lineThickness != ThickWidth) return;
  const bool mostlyHorizontal = std::abs(x2 - x1) >= std::abs(y2 - y1);
  for (int offset : {-1, 1}) {
    if (mostlyHorizontal)
      DrawThinLine(x1, y1 + offset, x2, y2 + offset, state.drawColour);
    else
      DrawThinLine(x1 + offset, y1, x2 + offset, y2, state.drawColour);
  }
}

// A stored image starts with its width and height, then its pixels row by row.
struct ImageHeader {
  std::uint16_t width;
  std::uint16_t height;
};

void Normalise(int& left, int& top, int& right, int& bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}

}  // namespace

GraphicsState& Graphics() { return state; }

void PlotPixel(int x, int y, std::uint8_t colour) {
  if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) return;
  std::uint8_t& p = state.pixels[y * ScreenWidth + x];
  if (p != colour) {
    p = colour;
    Touch();
  }
}

void DrawThinLine(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  int dx = std::abs(x2 - x1);
  int dy = std::abs(y2 - y1);
  // Always step from the same end, so a line and its reverse cover the same pixels.
  if ((dx >= dy && x1 > x2) || (dx < dy && y1 > y2)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  if (dy == 0) {
    if (y1 >= 0 && y1 < ScreenHeight) {
      for (int x = std::max(x1, 0); x <= std::min(x2, ScreenWidth - 1); ++x) PlotPixel(x, y1, colour);
    }
    return;
  }
  const int sx = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0);
  const int sy = y2 > y1 ? 1 : -1;
  if (dx >= dy) {
    int error = 2 * dy - dx;
    for (int x = x1, y = y1;; x += sx) {
      PlotPixel(x, y, colour);
      if (x == x2) break;
      if (error > 0) {
        y += sy;
        error -= 2 * dx;
      }
      error += 2 * dy;
    }
  } else {
    int error = 2 * dx - dy;
    for (int x = x1, y = y1;; y += sy) {
      PlotPixel(x, y, colour);
      if (y == y2) break;
      if (error > 0) {
        x += sx;
        error -= 2 * dy;
      }
      error += 2 * dx;
    }
  }
}

int RegisterBGIdriver(const GraphicsDriver* driver) { return driver == &EgaVgaDriver ? VgaDriverNumber : -4; }

void InitGraph(int& driver, int& mode, const std::string&) {
  std::memset(state.pixels, 0, sizeof state.pixels);
  state.active = true;
  state.backgroundColour = 0;
  state.drawColour = 15;
  state.fillColour = 15;
  state.lineThickness = NormWidth;
  ResetTextSettings();
  Touch();
  driver = VgaDriverNumber;
  mode = VgaHighMode;
}

void CloseGraph() { state.active = false; }
void RestoreCrtMode() { state.active = false; }
bool GraphicsActive() { return state.active; }

void ClearDevice() {
  std::memset(state.pixels, 0, sizeof state.pixels);
  Touch();
}

void SetBkColor(int colour) {
  const int index = PaletteIndex(colour);
  if (index != state.backgroundColour) {
    state.backgroundColour = index;
    Touch();
  }
}

int GetBkColor() { return state.backgroundColour; }
void SetColor(int colour) { state.drawColour = PaletteIndex(colour); }
// Only the solid pattern exists here; any pattern fills solid.
void SetFillStyle(int, int colour) { state.fillColour = PaletteIndex(colour); }
void SetLineStyle(int, unsigned, int thickness) { state.lineThickness = thickness == ThickWidth ? ThickWidth : NormWidth; }

void Bar(int left, int top, int right, int bottom) {
  Normalise(left, top, right, bottom);
  bool drawn = false;
  for (int y = std::max(top, 0); y <= std::min(bottom, ScreenHeight - 1); ++y)
    drawn = FillRow(y, left, right, state.fillColour) || drawn;
  if (drawn) Touch();
}

void Line(int x1, int y1, int x2, int y2) { DrawStyledLine(x1, y1, x2, y2); }

void Rectangle(int left, int top, int right, int bottom) {
  Normalise(left, top, right, bottom);
  // A thick frame's horizontal sides reach over the vertical ones so the corners are square.
  const int reach = state.lineThickness == ThickWidth ? 1 : 0;
  DrawStyledLine(left - reach, top, right + reach, top);
  DrawStyledLine(left - reach, bottom, right + reach, bottom);
  DrawStyledLine(left, top, left, bottom);
  DrawStyledLine(right, top, right, bottom);
}

// The disc holds the pixels (dx, dy) with (dx / (rx + 1/2))^2 + (dy / (ry + 1/2))^2 <= 1;
// the outline is the disc's pixels with a 4-neighbour outside it.
void FillEllipse(int x, int y, int xradius, int yradius) {
  const long long rx = std::abs(xradius);
  const long long ry = std::abs(yradius);
  const long long ax = (2 * rx + 1) * (2 * rx + 1);
  const long long ay = (2 * ry + 1) * (2 * ry + 1);
  auto inside = [&](long long dx, long long dy) { return 4 * dx * dx * ay + 4 * dy * dy * ax <= ax * ay; };
  // Only the part on the screen is visited.
  const long long top = std::max(-ry, -static_cast<long long>(y));
  const long long bottom = std::min(ry, static_cast<long long>(ScreenHeight - 1) - y);
  const long long left = std::max(-rx, -static_cast<long long>(x));
  const long long right = std::min(rx, static_cast<long long>(ScreenWidth - 1) - x);
  for (long long dy = top; dy <= bottom; ++dy) {
    for (long long dx = left; dx <= right; ++dx) {
      if (!inside(dx, dy)) continue;
      const bool edge = !inside(dx - 1, dy) || !inside(dx + 1, dy) || !inside(dx, dy - 1) || !inside(dx, dy + 1);
      PlotPixel(x + static_cast<int>(dx), y + static_cast<int>(dy), edge ? state.drawColour : state.fillColour);
    }
  }
}

unsigned ImageSize(int left, int top, int right, int bottom) {
  Normalise(left, top, right, bottom);
  const unsigned width = static_cast<unsigned>(right - left + 1);
  const unsigned height = static_cast<unsigned>(bottom - top + 1);
  return static_cast<unsigned>(sizeof(ImageHeader)) + width * height;
}

// Pixels of the rectangle that lie off the screen are stored as index 0.
void GetImage(int left, int top, int right, int bottom, void* buffer) {
  Normalise(left, top, right, bottom);
  const ImageHeader header{static_cast<std::uint16_t>(right - left + 1), static_cast<std::uint16_t>(bottom - top + 1)};
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  std::memcpy(bytes, &header, sizeof header);
  std::uint8_t* out = bytes + sizeof header;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x)
      *out++ = (x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight) ? state.pixels[y * ScreenWidth + x] : 0;
  }
}

void PutImage(int left, int top, const void* buffer, int op) {
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  ImageHeader header;
  std::memcpy(&header, bytes, sizeof header);
  const std::uint8_t* in = bytes + sizeof header;
  bool drawn = false;
  for (int row = 0; row < header.height; ++row) {
    const int y = top + row;
    for (int column = 0; column < header.width; ++column, ++in) {
      const int x = left + column;
      if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) continue;
      std::uint8_t& p = state.pixels[y * ScreenWidth + x];
      switch (op) {
        case 1: p ^= *in; break;
        case 2: p |= *in; break;
        case 3: p &= *in; break;
        case 4: p = PaletteIndex(~*in); break;
        default: p = *in; break;
      }
      drawn = true;
    }
  }
  if (drawn) Touch();
}

std::uint8_t GetPixel(int x, int y) {
  if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) return 0;
  return state.pixels[y * ScreenWidth + x];
}

const std::uint8_t* FramebufferPixels() { return state.pixels; }

std::uint32_t DisplayColour(std::uint8_t index) {
  const int colour = index == 0 ? state.backgroundColour : PaletteIndex(index);
  return VgaPalette[colour];
}

std::uint64_t FramebufferGeneration() { return state.generation; }

void ResetGraphics() {
  const std::uint64_t generation = state.generation;
  state = GraphicsState{};
  ResetTextSettings();
  state.generation = generation + 1;
}
