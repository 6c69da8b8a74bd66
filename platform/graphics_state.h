#pragma once
// The graphics services' own state, shared by the primitives and the stroked text.
// Nothing outside platform/graphics*.cpp and platform/stroked_text.cpp includes this, but
// the tests' hooks.
#include <cstdint>

#include "platform/graphics.h"

struct StrokedFont;

struct GraphicsState {
  std::uint8_t pixels[ScreenWidth * ScreenHeight] = {};
  bool active = false;
  int backgroundColour = 0;  // palette colour that index 0 shows
  std::uint8_t drawColour = 15;
  std::uint8_t fillColour = 15;
  int lineThickness = NormWidth;
  const StrokedFont* font = nullptr;  // nullptr: the default font
  // Text scale: the size's own ratio until SetUserCharSize replaces it.
  int multX = 1, divX = 1, multY = 1, divY = 1;
  int justifyH = LeftText;
  int justifyV = TopText;
  std::uint64_t generation = 0;
  // Pixels outside this rectangle are not drawn: the screen, except while a stamp is taken.
  int clipLeft = 0, clipTop = 0, clipRight = ScreenWidth - 1, clipBottom = ScreenHeight - 1;
  // Set when the clip rectangle kept a pixel from being drawn.
  bool clipped = false;
  // Nothing will look at the pixels: drawing is skipped (DiscardDrawing).
  bool discarding = false;
};

GraphicsState& Graphics();

// Sets one pixel, clipped to the screen; the generation moves on when the pixel changes.
void PlotPixel(int x, int y, std::uint8_t colour);
// A 1-pixel line; the same pixels whichever end it is drawn from.
void DrawThinLine(int x1, int y1, int x2, int y2, std::uint8_t colour);
// Resets the text settings to those InitGraph starts with.
void ResetTextSettings();
