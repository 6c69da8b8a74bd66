#pragma once
// Graphics services over an in-memory 640x480 screen of palette indices 0..15.
// Coordinates: x to the right, y downward, (0, 0) the top-left pixel. Drawing outside the
// screen is clipped. Drawing is stateful: each call draws with the colour and the fill, line
// and text styles set last, and a box is named by its left, top, right and bottom pixels,
// the right and bottom ones drawn too.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

// Fill patterns, line styles and widths.
constexpr int SolidFill = 1;
constexpr int SolidLine = 0;
constexpr int NormWidth = 1;
constexpr int ThickWidth = 3;

// Fonts, text direction and justification.
constexpr int DefaultFont = 0;
constexpr int SmallFont = 2;
constexpr int SansSerifFont = 3;
constexpr int HorizDir = 0;
constexpr int LeftText = 0;
constexpr int CenterText = 1;
constexpr int RightText = 2;
constexpr int BottomText = 0;
constexpr int TopText = 2;

// PutImage modes; only copy mode is used.
constexpr int CopyPut = 0;

// Linked-in resources handed to the registration calls.
struct GraphicsDriver;
struct StrokedFont;
extern const GraphicsDriver EgaVgaDriver;
extern const StrokedFont SansSerifStrokedFont;
extern const StrokedFont SmallStrokedFont;

// Registration returns the driver or font number, negative on failure.
int RegisterBGIdriver(const GraphicsDriver* driver);
int RegisterBGIfont(const StrokedFont* font);

// driver 0 detects; afterwards mode is 640x480x16, the screen cleared to black.
void InitGraph(int& driver, int& mode, const std::string& path);
void CloseGraph();
void RestoreCrtMode();

// Fills the screen with index 0, which shows the background colour.
void ClearDevice();
// Index 0 shows the given palette colour from now on, on the whole screen at once.
void SetBkColor(int colour);
int GetBkColor();
void SetColor(int colour);
void SetFillStyle(int pattern, int colour);
void SetLineStyle(int style, unsigned pattern, int thickness);
void SetTextStyle(int font, int direction, int charsize);
// Replaces the font's size: strokes are scaled by multx/divx and multy/divy.
void SetUserCharSize(int multx, int divx, int multy, int divy);
void SetTextJustify(int horiz, int vert);

// Filled rectangle, both corners included, no outline.
void Bar(int left, int top, int right, int bottom);
// Thick lines are 3 pixels wide, centred on the ideal line.
void Line(int x1, int y1, int x2, int y2);
void Rectangle(int left, int top, int right, int bottom);
// A disc in the fill colour outlined in the drawing colour, symmetric about its centre.
void FillEllipse(int x, int y, int xradius, int yradius);
// Text in the drawing colour, 1-pixel strokes. Vertically, top justification puts the top
// of the capitals at y, centre puts their middle there, bottom the baseline; descenders
// hang below. Characters outside 32..126 draw nothing and take no room.
void OutTextXY(int x, int y, const std::string& text);
// Width and height in pixels of the text in the current font, size and scale; the height is
// that of the capitals, which the vertical justification measures.
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);

// Image save and restore: ImageSize bytes hold the rectangle (corners included).
unsigned ImageSize(int left, int top, int right, int bottom);
void GetImage(int left, int top, int right, int bottom, void* buffer);
void PutImage(int left, int top, const void* buffer, int op);

// What a drawing puts inside a rectangle, to be put down again anywhere: a pixel the
// drawing did not write is Transparent and leaves the screen as it is.
struct Stamp {
  static constexpr std::uint8_t Transparent = 0xFF;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row by row
  // The runs of drawn pixels, row by row, left to right: what putting it down copies.
  struct Run {
    int row, column, length;
  };
  std::vector<Run> runs;
};
// Runs draw with everything outside the rectangle clipped, and returns what it wrote
// inside; the screen is left as it was. Null when the drawing reached outside the
// rectangle (the stamp would lack those pixels) or the rectangle is not wholly on the
// screen. Drawing by lines, fills and text is captured; images and clears are not.
std::optional<Stamp> CaptureStamp(int left, int top, int right, int bottom, const std::function<void()>& draw);
// Puts the stamp's drawn pixels with its top-left corner at (left, top).
void PutStamp(int left, int top, const Stamp& stamp);

// Access for the PNG writer and the window backend.
const std::uint8_t* FramebufferPixels();  // ScreenWidth * ScreenHeight, row by row
// The colour a palette index shows, as 0xRRGGBB, with index 0 taking the background colour.
std::uint32_t DisplayColour(std::uint8_t index);
// Changes whenever a pixel or the background colour changes; a backend presents on change.
std::uint64_t FramebufferGeneration();
// For a run whose screen nothing will ever look at (a script with no shot, a conversion):
// from here on lines, fills, text, images, stamps and clears leave the pixels as they
// are, and a stamp is never taken. The settings (colours, styles, text metrics) still
// change as the calls say, so what a run computes from them stays the same.
void DiscardDrawing(bool discard);
