#include "platform/graphics.h"
#include "platform/graphics_state.h"

// Placeholder text until the stroked fonts are generated.
struct StrokedFont {
  int number;
};
const StrokedFont SansSerifStrokedFont{SansSerifFont};
const StrokedFont SmallStrokedFont{SmallFont};

int RegisterBGIfont(const StrokedFont* font) { return font ? font->number : -13; }
void ResetTextSettings() {}
void SetTextStyle(int, int, int) {}
void SetUserCharSize(int, int, int, int) {}
void SetTextJustify(int, int) {}
void OutTextXY(int, int, const std::string&) {}
int TextWidth(const std::string&) { return 0; }
int TextHeight(const std::string&) { return 0; }
