#pragma once
// Stroke glyphs of the Hershey simplex font, compiled in from a source file that the build
// generates (tools/hershey_convert), and the two fonts made from them.
//
// Font units: x to the right, y downward, glyph origin at the centre of its cell; capitals
// reach from SimplexCapTop down to SimplexBaseline, descenders to SimplexDescent.
#include <cstdint>

struct StrokeGlyph {
  std::int8_t left;    // bound of the cell: the advance is right - left
  std::int8_t right;
  std::uint16_t start;  // first x, y pair in SimplexPoints
  std::uint16_t count;  // number of pairs
};

constexpr int FirstGlyphCharacter = 32;  // glyphs for the characters 32..126
constexpr int GlyphCount = 95;
constexpr std::int8_t PenUp = -128;  // a pair whose x is PenUp lifts the pen
constexpr int SimplexCapTop = -12;
constexpr int SimplexBaseline = 9;
constexpr int SimplexDescent = 16;

extern const StrokeGlyph SimplexGlyphs[GlyphCount];
extern const std::int8_t SimplexPoints[];

// A font is the simplex glyphs at its own scale: pixels per font unit at size 4 and a user
// character size of 1/1.
struct StrokedFont {
  int number;
  double pixelsPerUnitX;
  double pixelsPerUnitY;
  double descenderScale;  // below the baseline y is scaled by this much more
};

// The glyph of a character, or nullptr when the font has none for it.
const StrokeGlyph* GlyphFor(unsigned char c);
