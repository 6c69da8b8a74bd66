#include <cmath>

#include "platform/graphics.h"
#include "platform/graphics_state.h"
#include "platform/stroked_font.h"

// Both fonts come from the same glyphs. The sans-serif font is a little condensed, so that
// the dialog's longest captions fit before their boxes at 2/5 while staying tall enough to
// read. The small font has 6-pixel capitals and half-length descenders, so a prompt line
// keeps to its 8 rows; 19 digits fill a 115-pixel prompt line.
const StrokedFont SansSerifStrokedFont{SansSerifFont, 0.9, 1.2, 1.0};
const StrokedFont SmallStrokedFont{SmallFont, 0.3, 0.2857, 0.5};

namespace {

constexpr int StandardCharSize = 4;
constexpr int InvalidFontNumber = -13;

const StrokedFont& CurrentFont() {
  const GraphicsState& g = Graphics();
  return g.font ? *g.font : SmallStrokedFont;
}

double ScaleX() {
  const GraphicsState& g = Graphics();
  return CurrentFont().pixelsPerUnitX * g.multX / g.divX;
}

double ScaleY() {
  const GraphicsState& g = Graphics();
  return CurrentFont().pixelsPerUnitY * g.multY / g.divY;
}

double WidthInUnits(const std::string& text) {
  int units = 0;
  for (char c : text)
    if (const StrokeGlyph* glyph = GlyphFor(static_cast<unsigned char>(c))) units += glyph->right - glyph->left;
  return units;
}

int RoundToPixel(double v) { return static_cast<int>(std::floor(v + 0.5)); }

}  // namespace

const StrokeGlyph* GlyphFor(unsigned char c) {
  if (c < FirstGlyphCharacter || c >= FirstGlyphCharacter + GlyphCount) return nullptr;
  return &SimplexGlyphs[c - FirstGlyphCharacter];
}

int RegisterBGIfont(const StrokedFont* font) {
  if (font == &SansSerifStrokedFont || font == &SmallStrokedFont) return font->number;
  return InvalidFontNumber;
}

void ResetTextSettings() {
  GraphicsState& g = Graphics();
  g.font = nullptr;
  g.multX = g.divX = g.multY = g.divY = 1;
  g.justifyH = LeftText;
  g.justifyV = TopText;
}

// Only horizontal text exists here. Size 4 is the fonts' own size, other sizes scale by
// size/4; size 0 keeps the user character size in force.
void SetTextStyle(int font, int, int charsize) {
  GraphicsState& g = Graphics();
  g.font = font == SansSerifFont ? &SansSerifStrokedFont : &SmallStrokedFont;
  if (charsize == 0) return;
  const int size = charsize < 1 ? 1 : (charsize > 10 ? 10 : charsize);
  g.multX = g.multY = size;
  g.divX = g.divY = StandardCharSize;
}

// A ratio with a divisor or multiplier of zero or less is refused and the size stays.
void SetUserCharSize(int multx, int divx, int multy, int divy) {
  if (multx <= 0 || divx <= 0 || multy <= 0 || divy <= 0) return;
  GraphicsState& g = Graphics();
  g.multX = multx;
  g.divX = divx;
  g.multY = multy;
  g.divY = divy;
}

void SetTextJustify(int horiz, int vert) {
  GraphicsState& g = Graphics();
  g.justifyH = horiz;
  g.justifyV = vert;
}

// Vertical placement: top puts the top of the capitals at y, centre puts the middle of the
// capitals there, bottom the baseline. Descenders hang below.
void OutTextXY(int x, int y, const std::string& text) {
  const GraphicsState& g = Graphics();
  if (g.discarding) return;
  const double sx = ScaleX();
  const double sy = ScaleY();
  const double width = WidthInUnits(text) * sx;
  const double capHeight = (SimplexBaseline - SimplexCapTop) * sy;
  double penX = x;
  if (g.justifyH == CenterText) penX -= width / 2;
  if (g.justifyH == RightText) penX -= width;
  double baseline = y;
  if (g.justifyV == TopText) baseline += capHeight;
  if (g.justifyV == CenterText) baseline += capHeight / 2;

  for (char c : text) {
    const StrokeGlyph* glyph = GlyphFor(static_cast<unsigned char>(c));
    if (!glyph) continue;
    bool penDown = false;
    int lastX = 0, lastY = 0;
    for (int i = 0; i < glyph->count; ++i) {
      const std::int8_t ux = SimplexPoints[2 * (glyph->start + i)];
      const std::int8_t uy = SimplexPoints[2 * (glyph->start + i) + 1];
      if (ux == PenUp) {
        penDown = false;
        continue;
      }
      const int px = RoundToPixel(penX + (ux - glyph->left) * sx);
      const double below = uy > SimplexBaseline ? CurrentFont().descenderScale : 1.0;
      const int py = RoundToPixel(baseline + (uy - SimplexBaseline) * sy * below);
      if (penDown) DrawThinLine(lastX, lastY, px, py, g.drawColour);
      lastX = px;
      lastY = py;
      penDown = true;
    }
    penX += (glyph->right - glyph->left) * sx;
  }
}

int TextWidth(const std::string& text) { return RoundToPixel(WidthInUnits(text) * ScaleX()); }

// The height of the capitals, as the justification measures it.
int TextHeight(const std::string&) { return RoundToPixel((SimplexBaseline - SimplexCapTop) * ScaleY()); }
