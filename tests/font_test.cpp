#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "tests/blank_graphics.h"
#include "tests/hooks/platform_hooks.h"

namespace {

using PixelSet = std::set<std::pair<int, int>>;

struct Box {
  int left = ScreenWidth, top = ScreenHeight, right = -1, bottom = -1;
};

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartBlankGraphics();
    ASSERT_GE(RegisterBGIfont(&SansSerifStrokedFont), 0);
    ASSERT_GE(RegisterBGIfont(&SmallStrokedFont), 0);
  }

  static void Style(int font, int mult, int div, int horiz, int vert) {
    SetTextStyle(font, HorizDir, 4);
    SetUserCharSize(mult, div, mult, div);
    SetTextJustify(horiz, vert);
    SetColor(15);
  }

  // The pixels the text sets on a black screen.
  static PixelSet Ink(int x, int y, const std::string& text) {
    ClearDevice();
    OutTextXY(x, y, text);
    PixelSet set;
    for (int py = 0; py < ScreenHeight; ++py)
      for (int px = 0; px < ScreenWidth; ++px)
        if (GetPixel(px, py) != 0) set.insert({px, py});
    return set;
  }

  static Box Bounds(const PixelSet& set) {
    Box b;
    for (const auto& [x, y] : set) {
      b.left = std::min(b.left, x);
      b.right = std::max(b.right, x);
      b.top = std::min(b.top, y);
      b.bottom = std::max(b.bottom, y);
    }
    return b;
  }
};

const std::vector<std::string> ButtonCaptions = {"Stop", "Save", "Black", "White", "Oops!",
                                                 "Conv.", "Move", "New", "Label", "Var"};

}  // namespace

TEST_F(FontTest, RegistrationOfTheLinkedInFonts) {
  EXPECT_EQ(RegisterBGIfont(&SansSerifStrokedFont), SansSerifFont);
  EXPECT_EQ(RegisterBGIfont(&SmallStrokedFont), SmallFont);
  EXPECT_LT(RegisterBGIfont(nullptr), 0);
}

// Each caption, centred on its button as the panel draws it, stays inside the 46x19 face.
TEST_F(FontTest, ButtonCaptionsFitTheButtonFace) {
  Style(SansSerifFont, 1, 3, CenterText, CenterText);
  for (const std::string& caption : ButtonCaptions) {
    EXPECT_LE(TextWidth(caption), 46) << caption;
    EXPECT_LE(TextHeight(caption), 19) << caption;
    const PixelSet ink = Ink(50, 212, caption);  // button (25, 200)-(75, 225)
    ASSERT_FALSE(ink.empty()) << caption;
    const Box b = Bounds(ink);
    EXPECT_GE(b.left, 27) << caption;
    EXPECT_LE(b.right, 73) << caption;
    EXPECT_GE(b.top, 203) << caption;
    EXPECT_LE(b.bottom, 222) << caption;
  }
  Style(SansSerifFont, 1, 3, LeftText, TopText);
  EXPECT_LT(35 + TextWidth("Next move:"), 130);
  const Box next = Bounds(Ink(35, 455, "Next move:"));
  EXPECT_LT(next.right, 130);
  EXPECT_LE(next.bottom, 472);  // inside the field (25, 450)-(150, 475) less its bevel
}

// Captions written left-aligned and vertically centred end before their controls.
TEST_F(FontTest, OptionsCaptionsEndBeforeTheirControls) {
  struct Caption {
    const char* text;
    int x;
    int control;
  };
  const Caption captions[] = {
      {".EPS", 95, 215},          {".EPS, printable", 245, 365}, {"Liberty", 395, 515},
      {">100 round", 95, 215},    {"With comments", 245, 365},   {"Separate files", 395, 515},
      {"9X9", 95, 215},           {"13X13", 245, 365},           {"19X19", 395, 515},
      {"Conv. after Save", 95, 212}, {"Autosave: # mvs", 245, 347}, {"Filename", 95, 245},
  };
  Style(SansSerifFont, 2, 5, LeftText, CenterText);
  for (const Caption& c : captions) {
    EXPECT_LT(c.x + TextWidth(c.text), c.control) << c.text;
    const Box b = Bounds(Ink(c.x, 262, c.text));
    EXPECT_LT(b.right, c.control) << c.text;
    EXPECT_GE(b.left, c.x) << c.text;
    // Within the 26-pixel row of the box beside it, (250, 275).
    EXPECT_GE(b.top, 250) << c.text;
    EXPECT_LE(b.bottom, 275) << c.text;
  }
}

TEST_F(FontTest, DefaultFileNameFitsItsField) {
  Style(SansSerifFont, 2, 5, RightText, CenterText);
  const Box b = Bounds(Ink(380, 367, "default.eps"));
  EXPECT_LE(b.right, 380);
  EXPECT_GE(b.left, 247);  // field (245, 355)-(390, 380) inside its bevel
  EXPECT_GE(b.top, 358);
  EXPECT_LE(b.bottom, 377);
  // The longest name the dialog takes, eight wide letters.
  EXPECT_GE(Bounds(Ink(380, 367, "WWWWWWWW.eps")).left, 247);
}

// Prompt lines start at x = 32 in the area (28, 28)-(147, 172), one every 8 rows. The box
// breaks texts into lines of at most 19 characters: every line the program shows fits, and
// so do 19 digits, which are as wide as most capitals.
TEST_F(FontTest, NineteenSmallCharactersFitAPromptLine) {
  Style(SmallFont, 1, 1, LeftText, TopText);
  const std::vector<std::string> lines = {
      "0123456789012345678", "abcdefghijklmnopqrs", "tuvwxyz ABCDEFGHIJK", "TAVORN",           "Version 4.0",
      "29-4-1993",           "Mirovanth",           "Enter label; enter",  "+,-,\\ to mark a", "stone",
      "Place label",         "Move which stone?",   "Whereto?",            "Enter game moves", "Place black",
      "Place white",         "unlabeled stones",    "Option not in use",   "in variations",    std::string(18, ' ') + "X"};
  for (const std::string& line : lines) {
    ASSERT_LE(line.size(), 19u);
    EXPECT_LE(TextWidth(line), 115) << line;
    EXPECT_LT(Bounds(Ink(32, 30, line)).right, 147) << line;
  }
  EXPECT_LE(TextHeight("Mg"), 8);
  // Capitals, ascenders and descenders of one line keep to its own 8 rows.
  const Box tall = Bounds(Ink(32, 30, "Tgjpqy lkbdfh"));
  EXPECT_EQ(tall.top, 30);
  EXPECT_LE(tall.bottom, 37);
}

// Move numbers (small font, 9/10) and labels (10/9), centred on a stone, stay inside the
// stone's fill, clear of its outline.
TEST_F(FontTest, StoneNumbersAndLabelsFitTheDisc) {
  SetFillStyle(SolidFill, 15);
  SetColor(1);
  FillEllipse(300, 200, 9, 9);
  PixelSet fill;
  for (int y = 190; y <= 210; ++y)
    for (int x = 290; x <= 310; ++x)
      if (GetPixel(x, y) == 15) fill.insert({x, y});

  auto expectInside = [&](const std::string& text) {
    const PixelSet ink = Ink(300, 200, text);
    ASSERT_FALSE(ink.empty()) << text;
    for (const auto& p : ink) EXPECT_TRUE(fill.count(p)) << "'" << text << "' at " << p.first << "," << p.second;
  };
  Style(SmallFont, 9, 10, CenterText, CenterText);
  for (const std::string number : {"100", "888", "999", "1", "42", "+", "-"}) expectInside(number);
  Style(SmallFont, 10, 9, CenterText, CenterText);
  for (int c = 33; c <= 126; ++c) expectInside(std::string(1, static_cast<char>(c)));
}

TEST_F(FontTest, JustificationPlacesTheTextAtItsPoint) {
  SetTextStyle(SansSerifFont, HorizDir, 4);
  SetColor(15);
  struct Case {
    int horiz, vert;
  };
  for (const Case c : {Case{LeftText, TopText}, Case{CenterText, CenterText}, Case{RightText, BottomText}}) {
    SetTextJustify(c.horiz, c.vert);
    const Box b = Bounds(Ink(320, 240, "HIH"));
    const int width = b.right - b.left;
    if (c.horiz == LeftText) {
      EXPECT_NEAR(b.left, 320, 4);
    } else if (c.horiz == CenterText) {
      EXPECT_NEAR((b.left + b.right) / 2.0, 320, 1);
    } else {
      EXPECT_NEAR(b.right, 320, 4);
    }
    if (c.vert == TopText) {
      EXPECT_EQ(b.top, 240);
    } else if (c.vert == CenterText) {
      EXPECT_NEAR((b.top + b.bottom) / 2.0, 240, 1);
    } else {
      EXPECT_EQ(b.bottom, 240);
    }
    EXPECT_GT(width, 20);
  }
}

TEST_F(FontTest, UserCharSizeReplacesTheSize) {
  SetTextStyle(SansSerifFont, HorizDir, 4);
  const int full = TextWidth("Separate files");
  const int fullHeight = TextHeight("S");
  SetUserCharSize(2, 5, 1, 3);
  EXPECT_NEAR(TextWidth("Separate files"), full * 2 / 5.0, 1);
  EXPECT_NEAR(TextHeight("S"), fullHeight / 3.0, 1);
  SetUserCharSize(1, 0, 1, 0);  // refused: the size stays
  EXPECT_NEAR(TextWidth("Separate files"), full * 2 / 5.0, 1);
  SetTextStyle(SansSerifFont, HorizDir, 4);  // the style's size again
  EXPECT_EQ(TextWidth("Separate files"), full);
  SetTextStyle(DefaultFont, HorizDir, 4);
  const int defaultWidth = TextWidth("Separate files");
  SetTextStyle(SmallFont, HorizDir, 4);
  EXPECT_EQ(TextWidth("Separate files"), defaultWidth);
  EXPECT_LT(defaultWidth, full);
}

// Text is drawn in the drawing colour only, in 1-pixel strokes, and different characters
// look different even at the smallest size in use.
TEST_F(FontTest, GlyphsAreDistinctStrokesInTheDrawingColour) {
  Style(SmallFont, 9, 10, LeftText, TopText);
  SetColor(4);
  ClearDevice();
  OutTextXY(10, 10, "0123456789");
  std::set<int> colours;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 100; ++x) colours.insert(GetPixel(x, y));
  EXPECT_EQ(colours, (std::set<int>{0, 4}));

  std::set<std::vector<std::pair<int, int>>> shapes;
  for (char c = '0'; c <= '9'; ++c) {
    std::vector<std::pair<int, int>> shape;
    for (const auto& [x, y] : Ink(100, 100, std::string(1, c))) shape.push_back({x - 100, y - 100});
    shapes.insert(shape);
  }
  EXPECT_EQ(shapes.size(), 10u);

  // No solid blobs: a 3x3 square of ink never occurs in the sans-serif captions.
  Style(SansSerifFont, 2, 5, LeftText, TopText);
  const PixelSet ink = Ink(10, 10, "Conv. after Save");
  for (const auto& [x, y] : ink) {
    bool full = true;
    for (int dy = 0; dy < 3 && full; ++dy)
      for (int dx = 0; dx < 3 && full; ++dx) full = ink.count({x + dx, y + dy}) > 0;
    EXPECT_FALSE(full) << x << "," << y;
  }
}

TEST_F(FontTest, CharactersWithoutGlyphsDrawNothing) {
  Style(SmallFont, 1, 1, LeftText, TopText);
  EXPECT_EQ(TextWidth(std::string("\b\x7f\xe9", 3)), 0);
  EXPECT_TRUE(Ink(10, 10, std::string("\b\x7f\xe9", 3)).empty());
  EXPECT_EQ(TextWidth(std::string("ab\bc")), TextWidth("abc"));
  EXPECT_EQ(TextWidth(""), 0);
  EXPECT_TRUE(Ink(10, 10, "").empty());
  // Text running off the screen is clipped, not wrapped.
  const PixelSet edge = Ink(630, 475, "WWWW");
  EXPECT_FALSE(edge.empty());
  for (const auto& [x, y] : edge) EXPECT_GE(x, 630);
}
