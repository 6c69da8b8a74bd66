/*
 * Scales and centres the screen in a window using whole pixels, and maps a window pixel back to a
 * screen pixel. WindowToScreen undoes the placement that FitScreenInWindow computed, so its
 * viewport must come from the window's current size.
 */
#include "platform/window_geometry.h"

#include <algorithm>
#include <cstdint>

#include "platform/graphics.h"

namespace {

constexpr int CursorMaxX = 629;
constexpr int CursorMaxY = 469;

// Rounds toward minus infinity, so that window pixels left of the viewport stay left of it.
int FloorDiv(std::int64_t num, std::int64_t den) {
  std::int64_t q = num / den;
  // Integer division truncates toward zero, so an inexact negative quotient is one too high: -1 /
  // 2 gives 0 and becomes -1.
  if ((num % den != 0) && ((num < 0) != (den < 0))) --q;
  return static_cast<int>(q);
}

}  // namespace

int ChooseWindowScale(int desktopWidth, int desktopHeight) {
  return std::max(1, std::min(desktopWidth / ScreenWidth, desktopHeight / ScreenHeight));
}

WindowViewport FitScreenInWindow(int windowWidth, int windowHeight) {
  const int w = std::max(1, windowWidth);
  const int h = std::max(1, windowHeight);
  WindowViewport v;
  // A 1500x1000 window gives min(2, 2) = 2: a 1280x960 picture at (110, 20).
  const int scale = std::min(w / ScreenWidth, h / ScreenHeight);
  if (scale >= 1) {
    v.width = ScreenWidth * scale;
    v.height = ScreenHeight * scale;
  } else if (static_cast<std::int64_t>(w) * ScreenHeight <= static_cast<std::int64_t>(h) * ScreenWidth) {
    // The width is the tighter limit: 320x400 gives 320x240.
    v.width = w;
    v.height = std::max(1, w * ScreenHeight / ScreenWidth);
  } else {
    v.height = h;
    v.width = std::max(1, h * ScreenWidth / ScreenHeight);
  }
  v.x = (w - v.width) / 2;
  v.y = (h - v.height) / 2;
  return v;
}

void WindowToScreen(const WindowViewport& viewport, int wx, int wy, int& x, int& y) {
  const int vw = std::max(1, viewport.width);
  const int vh = std::max(1, viewport.height);
  // Widened before multiplying, so that the product cannot overflow an int.
  x = FloorDiv(static_cast<std::int64_t>(wx - viewport.x) * ScreenWidth, vw);
  y = FloorDiv(static_cast<std::int64_t>(wy - viewport.y) * ScreenHeight, vh);
  x = std::clamp(x, 0, CursorMaxX);
  y = std::clamp(y, 0, CursorMaxY);
}
