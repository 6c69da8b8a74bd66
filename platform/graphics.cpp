/*
 * Draws onto one in-memory array of palette indices, a byte per pixel, kept in a single state
 * object with the current colours, line width, clip rectangle and flags. Lines go through
 * DrawThinLine, bars and ellipses through FillRow; both honour the clip rectangle and set the
 * clipped flag, by which CaptureStamp rejects an incomplete stamp. Images and stamps are copied
 * straight to the pixels, bounded by the screen alone. Touch moves the generation on, which tells
 * a backend to present again.
 */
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

// Keeps the low four bits, so the result fits the 16-entry palette whatever is passed: 16 becomes
// 0 and -1 becomes 15.
std::uint8_t PaletteIndex(int colour) { return static_cast<std::uint8_t>(colour & 15); }

void Touch() { ++state.generation; }

// Returns whether anything of the row lay inside the clip rectangle.
bool FillRow(int y, int left, int right, std::uint8_t colour) {
  if (left > right) return false;
  // The flag is set even when part of the row is still drawn: with the whole screen as clip
  // rectangle, a row from -1 to 5 sets it and then fills 0 to 5.
  if (y < state.clipTop || y > state.clipBottom || left < state.clipLeft || right > state.clipRight) {
    state.clipped = true;
    if (y < state.clipTop || y > state.clipBottom) return false;
    left = std::max(left, state.clipLeft);
    right = std::min(right, state.clipRight);
    if (left > right) return false;
  }
  std::memset(state.pixels + y * ScreenWidth + left, colour, static_cast<std::size_t>(right - left + 1));
  return true;
}

// A copy of the few bytes of a run, in fixed-size pieces: a library copy of a size known
// only at run time costs more to start than such a run takes.
void CopyFewBytes(std::uint8_t* target, const std::uint8_t* source, int count) {
  for (; count >= 8; count -= 8, target += 8, source += 8) std::memcpy(target, source, 8);
  if (count & 4) {
    std::memcpy(target, source, 4);
    target += 4;
    source += 4;
  }
  if (count & 2) {
    std::memcpy(target, source, 2);
    target += 2;
    source += 2;
  }
  if (count & 1) *target = *source;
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
  if (x < state.clipLeft || x > state.clipRight || y < state.clipTop || y > state.clipBottom) {
    state.clipped = true;
    return;
  }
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
  // Straight lines, the grid's, are written as runs of pixels.
  if (dy == 0 || dx == 0) {
    // One loop serves both directions: along runs with the line and across is its fixed
    // coordinate. A vertical line steps a whole screen row, 640 bytes, per pixel. A single point
    // has both differences zero and goes as a horizontal run of one.
    const int step = dy == 0 ? 1 : ScreenWidth;
    const int along1 = dy == 0 ? x1 : y1;
    const int along2 = dy == 0 ? x2 : y2;
    const int across = dy == 0 ? y1 : x1;
    const int low = dy == 0 ? state.clipLeft : state.clipTop;
    const int high = dy == 0 ? state.clipRight : state.clipBottom;
    const int acrossLow = dy == 0 ? state.clipTop : state.clipLeft;
    const int acrossHigh = dy == 0 ? state.clipBottom : state.clipRight;
    // Flags a line that sticks out at an end as well as one that misses the clip rectangle; the
    // former is then shortened to from..to and still drawn.
    if (across < acrossLow || across > acrossHigh || along1 < low || along2 > high) state.clipped = true;
    if (across < acrossLow || across > acrossHigh) return;
    const int from = std::max(along1, low);
    const int to = std::min(along2, high);
    std::uint8_t* p = state.pixels + (dy == 0 ? across * ScreenWidth + from : from * ScreenWidth + across);
    bool changed = false;
    for (int i = from; i <= to; ++i, p += step) {
      changed |= *p != colour;
      *p = colour;
    }
    if (changed) Touch();
    return;
  }
  const int sx = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0);
  const int sy = y2 > y1 ? 1 : -1;
  if (dx >= dy) {
    // Integer error stepping along x: y moves on once the error is positive. From (0, 0) to (4, 2)
    // the error is 0, 4, 0, 4 at the test, giving (0, 0), (1, 0), (2, 1), (3, 1), (4, 2). The end
    // is tested after plotting, so both ends are drawn.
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

// The driver is recognised by its address, not by its number field; any other pointer, null
// included, gives -4.
int RegisterBGIdriver(const GraphicsDriver* driver) { return driver == &EgaVgaDriver ? VgaDriverNumber : -4; }

// The incoming driver and mode and the path have no influence. The clip rectangle and the
// discarding flag keep their values through the call.
void InitGraph(int& driver, int& mode, const std::string&) {
  state.active = true;
  state.backgroundColour = 0;
  state.drawColour = 15;
  state.fillColour = 15;
  state.lineThickness = NormWidth;
  ResetTextSettings();
  if (!state.discarding) {
    std::memset(state.pixels, 0, sizeof state.pixels);
    Touch();
  }
  driver = VgaDriverNumber;
  mode = VgaHighMode;
}

void CloseGraph() { state.active = false; }
void RestoreCrtMode() { state.active = false; }

void ClearDevice() {
  if (state.discarding) return;
  std::memset(state.pixels, 0, sizeof state.pixels);
  Touch();
}

void SetBkColor(int colour) {
  const int index = PaletteIndex(colour);
  // Index 0 is resolved when shown, so no pixel needs rewriting; the generation must move all the
  // same, or the new background would not be presented.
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
  if (state.discarding) return;
  Normalise(left, top, right, bottom);
  // The loop below visits only rows of the screen, so rows cut off here are flagged now; FillRow
  // does not get to see them.
  if (top < 0 || bottom >= ScreenHeight) state.clipped = true;
  bool drawn = false;
  for (int y = std::max(top, 0); y <= std::min(bottom, ScreenHeight - 1); ++y)
    drawn = FillRow(y, left, right, state.fillColour) || drawn;
  if (drawn) Touch();
}

void Line(int x1, int y1, int x2, int y2) {
  if (!state.discarding) DrawStyledLine(x1, y1, x2, y2);
}

void Rectangle(int left, int top, int right, int bottom) {
  if (state.discarding) return;
  Normalise(left, top, right, bottom);
  // A thick frame's horizontal sides reach over the vertical ones so the corners are square.
  const int reach = state.lineThickness == ThickWidth ? 1 : 0;
  // With a corner at (10, 10) the thick sides take rows 9 to 11 and columns 9 to 11; without the
  // reach the top side would start at x = 10 and leave (9, 9) empty.
  DrawStyledLine(left - reach, top, right + reach, top);
  DrawStyledLine(left - reach, bottom, right + reach, bottom);
  DrawStyledLine(left, top, left, bottom);
  DrawStyledLine(right, top, right, bottom);
}

// The disc holds the pixels (dx, dy) with (dx / (rx + 1/2))^2 + (dy / (ry + 1/2))^2 <= 1;
// the outline is the disc's pixels with a 4-neighbour outside it. Each row of the disc is
// one span, so a row is its span in the outline colour with the inner part refilled.
void FillEllipse(int x, int y, int xradius, int yradius) {
  if (state.discarding) return;
  const long long rx = std::abs(xradius);
  const long long ry = std::abs(yradius);
  // Doubling the radii clears the halves, so the disc test stays in whole numbers. It needs 64
  // bits: radii of 120 already make ax * ay 241 to the fourth, about 3.37 billion.
  const long long ax = (2 * rx + 1) * (2 * rx + 1);
  const long long ay = (2 * ry + 1) * (2 * ry + 1);
  // Half-width of the row dy, -1 outside the disc.
  auto halfWidth = [&](long long dy) -> long long {
    if (dy < -ry || dy > ry) return -1;
    // Starts at the full radius and shrinks until the pixel lies in the disc: with both radii 2,
    // rows 0 and 1 give 2 and row 2 gives 1.
    long long w = rx;
    while (w >= 0 && 4 * w * w * ay + 4 * dy * dy * ax > ax * ay) --w;
    return w;
  };
  bool drawn = false;
  const long long top = std::max(-ry, -static_cast<long long>(y));
  const long long bottom = std::min(ry, static_cast<long long>(ScreenHeight - 1) - y);
  if (top != -ry || bottom != ry) state.clipped = true;
  // Measured from the disc's true shape even above the screen, so a disc cut by the top edge gets
  // no false outline along it.
  long long above = halfWidth(top - 1);
  long long here = halfWidth(top);
  for (long long dy = top; dy <= bottom; ++dy) {
    const long long below = halfWidth(dy + 1);
    const int row = y + static_cast<int>(dy);
    if (here >= 0) {
      // Limited to one pixel past each side, not to the screen itself, so that FillRow still sees
      // an overhang and flags it, while the numbers fit an int.
      const long long span = std::min(x + here, static_cast<long long>(ScreenWidth));
      const int left = static_cast<int>(std::max(x - here, -1LL));
      drawn = FillRow(row, left, static_cast<int>(span), state.drawColour) || drawn;
      // A pixel is interior when its neighbours beside, above and below are in the disc. With both
      // radii 2, row 0 gives min(1, 2, 2) = 1, three filled pixels between two outline ones; row
      // -2 has above = -1 and is all outline.
      const long long inner = std::min({here - 1, above, below});
      if (inner >= 0)
        FillRow(row, static_cast<int>(std::max(x - inner, -1LL)),
                static_cast<int>(std::min(x + inner, static_cast<long long>(ScreenWidth))), state.fillColour);
    }
    above = here;
    here = below;
  }
  if (drawn) Touch();
}

// Must agree with the layout GetImage writes, a 4-byte header and one byte per pixel: (0, 0) to
// (9, 4) takes 4 + 10 * 5 = 54.
unsigned ImageSize(int left, int top, int right, int bottom) {
  Normalise(left, top, right, bottom);
  const unsigned width = static_cast<unsigned>(right - left + 1);
  const unsigned height = static_cast<unsigned>(bottom - top + 1);
  return static_cast<unsigned>(sizeof(ImageHeader)) + width * height;
}

// Pixels of the rectangle that lie off the screen are stored as index 0.
void GetImage(int left, int top, int right, int bottom, void* buffer) {
  Normalise(left, top, right, bottom);
  const int width = right - left + 1;
  const ImageHeader header{static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(bottom - top + 1)};
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  std::memcpy(bytes, &header, sizeof header);
  std::uint8_t* out = bytes + sizeof header;
  const int visibleLeft = std::max(left, 0);
  const int visibleRight = std::min(right, ScreenWidth - 1);
  for (int y = top; y <= bottom; ++y, out += width) {
    if (y < 0 || y >= ScreenHeight || visibleLeft > visibleRight || visibleLeft != left || visibleRight != right)
      std::memset(out, 0, static_cast<std::size_t>(width));
    if (y < 0 || y >= ScreenHeight || visibleLeft > visibleRight) continue;
    std::memcpy(out + (visibleLeft - left), state.pixels + y * ScreenWidth + visibleLeft,
                static_cast<std::size_t>(visibleRight - visibleLeft + 1));
  }
}

namespace {

std::uint8_t Combine(std::uint8_t screen, std::uint8_t image, int op) {
  switch (op) {
    case 1: return screen ^ image;
    case 2: return screen | image;
    case 3: return screen & image;
    // Inverts the image alone and ignores the screen; the mask keeps the result a palette index, 3
    // giving 12.
    case 4: return PaletteIndex(~image);
    default: return image;
  }
}

}  // namespace

// Copy mode puts the stored pixels back unchanged; modes 1..4 combine them with the screen
// by xor, or, and, and not. Parts off the screen are clipped.
void PutImage(int left, int top, const void* buffer, int op) {
  if (state.discarding) return;
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  ImageHeader header;
  std::memcpy(&header, bytes, sizeof header);
  const std::uint8_t* in = bytes + sizeof header;
  const int right = left + header.width - 1;
  const int visibleLeft = std::max(left, 0);
  const int visibleRight = std::min(right, ScreenWidth - 1);
  if (visibleLeft > visibleRight) return;
  bool drawn = false;
  // The source advances in the loop header, so that continue on an off-screen row still steps over
  // its stored pixels.
  for (int row = 0; row < header.height; ++row, in += header.width) {
    const int y = top + row;
    if (y < 0 || y >= ScreenHeight) continue;
    std::uint8_t* target = state.pixels + y * ScreenWidth + visibleLeft;
    const std::uint8_t* source = in + (visibleLeft - left);
    const int count = visibleRight - visibleLeft + 1;
    if (op == CopyPut) {
      std::memcpy(target, source, static_cast<std::size_t>(count));
    } else {
      for (int i = 0; i < count; ++i) target[i] = Combine(target[i], source[i], op);
    }
    drawn = true;
  }
  if (drawn) Touch();
}

std::optional<Stamp> CaptureStamp(int left, int top, int right, int bottom, const std::function<void()>& draw) {
  if (state.discarding) return std::nullopt;
  Normalise(left, top, right, bottom);
  if (left < 0 || top < 0 || right >= ScreenWidth || bottom >= ScreenHeight) return std::nullopt;
  Stamp stamp;
  stamp.width = right - left + 1;
  stamp.height = bottom - top + 1;
  const auto rowBytes = static_cast<std::size_t>(stamp.width);
  std::vector<std::uint8_t> under(rowBytes * static_cast<std::size_t>(stamp.height));
  for (int row = 0; row < stamp.height; ++row) {
    std::uint8_t* screen = state.pixels + (top + row) * ScreenWidth + left;
    std::memcpy(under.data() + row * rowBytes, screen, rowBytes);
    // Palette indices end at 15, so whatever still holds 0xFF after draw was not drawn on.
    std::memset(screen, Stamp::Transparent, rowBytes);
  }
  state.clipLeft = left;
  state.clipTop = top;
  state.clipRight = right;
  state.clipBottom = bottom;
  // Cleared here because earlier drawing past the screen's edge may have left it set.
  state.clipped = false;
  draw();
  const bool reachedOutside = state.clipped;
  state.clipLeft = 0;
  state.clipTop = 0;
  state.clipRight = ScreenWidth - 1;
  state.clipBottom = ScreenHeight - 1;
  stamp.pixels.resize(under.size());
  for (int row = 0; row < stamp.height; ++row) {
    std::uint8_t* screen = state.pixels + (top + row) * ScreenWidth + left;
    // The stamp's row is taken before the saved pixels go back over it. Both happen ahead of the
    // reachedOutside test, so a rejected stamp also leaves the screen as it was.
    std::memcpy(stamp.pixels.data() + row * rowBytes, screen, rowBytes);
    std::memcpy(screen, under.data() + row * rowBytes, rowBytes);
  }
  if (reachedOutside) return std::nullopt;
  for (int row = 0; row < stamp.height; ++row) {
    const std::uint8_t* line = stamp.pixels.data() + row * rowBytes;
    for (int column = 0; column < stamp.width;) {
      if (line[column] == Stamp::Transparent) {
        ++column;
        continue;
      }
      // A run extends as far as it can: with T for Transparent, the row T 5 5 T 7 gives column 1
      // with length 2 and column 4 with length 1.
      const int start = column;
      while (column < stamp.width && line[column] != Stamp::Transparent) ++column;
      stamp.runs.push_back({row, start, column - start});
    }
  }
  return stamp;
}

void PutStamp(int left, int top, const Stamp& stamp) {
  if (state.discarding) return;
  bool changed = false;
  for (const Stamp::Run& run : stamp.runs) {
    const int y = top + run.row;
    const int from = std::max(left + run.column, 0);
    // One past the last column, so from >= to means the run lies wholly off one side.
    const int to = std::min(left + run.column + run.length, ScreenWidth);
    if (y < 0 || y >= ScreenHeight || from >= to) continue;
    const std::uint8_t* source = stamp.pixels.data() + run.row * stamp.width + (from - left);
    std::uint8_t* target = state.pixels + y * ScreenWidth + from;
    CopyFewBytes(target, source, to - from);
    changed = true;
  }
  if (changed) Touch();
}

const std::uint8_t* FramebufferPixels() { return state.pixels; }

std::uint32_t DisplayColour(std::uint8_t index) {
  // Stored pixels keep index 0 and the background is looked up here: after SetBkColor(1), index 0
  // shows 0x0000AA.
  const int colour = index == 0 ? state.backgroundColour : PaletteIndex(index);
  return VgaPalette[colour];
}

std::uint64_t FramebufferGeneration() { return state.generation; }

void DiscardDrawing(bool discard) { state.discarding = discard; }
