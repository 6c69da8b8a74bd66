/*
 * Draws shapes, lines, images and stamps through the platform's graphics calls and compares the
 * pixels read back with exact counts and positions. The screen, the current colours and the line
 * and fill styles are global state, so the fixture starts blank graphics before each test and a
 * setting made inside a test holds until it is changed. Checks use colour indices for pixels,
 * displayed RGB values for the palette, and a generation number that tells whether the visible
 * picture changed. The later tests compare whole screens to show that stamps and discarded drawing
 * leave no trace where they should not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "tests/blank_graphics.h"
#include "tests/hooks/platform_hooks.h"

namespace {

// Each test starts from a freshly initialised black screen.
class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartBlankGraphics();
  }
};

using PixelSet = std::set<std::pair<int, int>>;

// Scans the whole screen for one colour index. The set is ordered by x and then y, so for a filled
// rectangle its first element is the top left corner and its last the bottom right.
PixelSet PixelsOf(std::uint8_t colour) {
  PixelSet set;
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x)
      if (GetPixel(x, y) == colour) set.insert({x, y});
  return set;
}

// Pixels set in each column (for a mostly horizontal line) or row, across the line.
std::vector<int> CrossCounts(const PixelSet& set, bool byColumn, int from, int to) {
  std::vector<int> counts;
  // Both ends are included, so the result has to - from + 1 entries, and a column or row without
  // pixels gives a 0 rather than being skipped.
  for (int i = from; i <= to; ++i) {
    int n = 0;
    for (const auto& [x, y] : set) n += (byColumn ? x : y) == i;
    counts.push_back(n);
  }
  return counts;
}

}  // namespace

TEST_F(GraphicsTest, InitGraphGivesBlackScreenAndVgaMode) {
  // Puts colour on the screen first, so that the all-black check below shows InitGraph clearing
  // it.
  SetFillStyle(SolidFill, 4);
  Bar(0, 0, 10, 10);
  // Detection (driver 0) reports the VGA driver (9) in its high-resolution mode (2).
  int driver = 0, mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_TRUE(GraphicsActive());
  EXPECT_EQ(driver, 9);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(PixelsOf(0).size(), static_cast<std::size_t>(ScreenWidth * ScreenHeight));
  EXPECT_EQ(DisplayColour(0), 0x000000u);
  EXPECT_GE(RegisterBGIdriver(&EgaVgaDriver), 0);
  EXPECT_LT(RegisterBGIdriver(nullptr), 0);
  CloseGraph();
  EXPECT_FALSE(GraphicsActive());
}

TEST_F(GraphicsTest, BarFillsBothCornersWithoutOutline) {
  SetColor(15);
  SetFillStyle(SolidFill, 6);
  Bar(175, 15, 625, 465);
  const PixelSet filled = PixelsOf(6);
  // Both corners belong to the bar: 625 - 175 + 1 = 451 columns and, likewise, 465 - 15 + 1 = 451
  // rows.
  EXPECT_EQ(filled.size(), 451u * 451u);
  EXPECT_EQ(*filled.begin(), std::make_pair(175, 15));
  EXPECT_EQ(*filled.rbegin(), std::make_pair(625, 465));
  EXPECT_TRUE(PixelsOf(15).empty());
  EXPECT_EQ(GetPixel(174, 15), 0);
  EXPECT_EQ(GetPixel(626, 465), 0);
  EXPECT_EQ(GetPixel(175, 466), 0);
}

TEST_F(GraphicsTest, ThinLinesJoinTheirEndsAndAreReversible) {
  SetColor(1);
  Line(10, 10, 30, 17);
  const PixelSet forward = PixelsOf(1);
  // The line is wider than it is high, so it has one pixel per column: 30 - 10 + 1 = 21.
  EXPECT_EQ(forward.size(), 21u);
  EXPECT_TRUE(forward.count({10, 10}) && forward.count({30, 17}));
  ClearDevice();
  Line(30, 17, 10, 10);
  EXPECT_EQ(PixelsOf(1), forward);
  ClearDevice();
  Line(5, 5, 5, 5);
  EXPECT_EQ(PixelsOf(1), (PixelSet{{5, 5}}));
}

TEST_F(GraphicsTest, ThickLinesAreThreePixelsWideCentredOnTheLine) {
  SetColor(2);
  SetLineStyle(SolidLine, 0, ThickWidth);
  Line(100, 50, 200, 50);
  PixelSet horizontal = PixelsOf(2);
  EXPECT_EQ(CrossCounts(horizontal, true, 100, 200), std::vector<int>(101, 3));
  EXPECT_TRUE(horizontal.count({150, 49}) && horizontal.count({150, 51}));
  // Thickness is added across the line only; the ends do not grow past columns 100 and 200.
  EXPECT_FALSE(horizontal.count({99, 50}) || horizontal.count({201, 50}));

  ClearDevice();
  Line(300, 100, 300, 180);
  PixelSet vertical = PixelsOf(2);
  EXPECT_EQ(CrossCounts(vertical, false, 100, 180), std::vector<int>(81, 3));
  EXPECT_TRUE(vertical.count({299, 140}) && vertical.count({301, 140}));

  ClearDevice();
  Line(20, 20, 60, 60);
  PixelSet diagonal = PixelsOf(2);
  // On a slope the three pixels are counted along the column, not at right angles to the line:
  // column i holds rows i - 1, i and i + 1.
  EXPECT_EQ(CrossCounts(diagonal, true, 20, 60), std::vector<int>(41, 3));
  for (int i = 20; i <= 60; ++i) EXPECT_TRUE(diagonal.count({i, i - 1}) && diagonal.count({i, i + 1})) << i;

  SetLineStyle(SolidLine, 0, NormWidth);
  ClearDevice();
  Line(100, 50, 200, 50);
  EXPECT_EQ(PixelsOf(2).size(), 101u);
}

TEST_F(GraphicsTest, RectangleFramesInBothWidths) {
  SetColor(8);
  Rectangle(300, 140, 500, 340);
  // The sides run over 201 pixels each, but every corner is shared by two of them, which leaves 4
  // * 200 = 800.
  EXPECT_EQ(PixelsOf(8).size(), 4u * 200u);
  EXPECT_EQ(GetPixel(400, 240), 0);

  ClearDevice();
  SetLineStyle(SolidLine, 0, ThickWidth);
  Rectangle(300, 140, 500, 340);
  const PixelSet frame = PixelsOf(8);
  // Outer square 203 wide less the inner 197, corners filled.
  EXPECT_EQ(frame.size(), 203u * 203u - 197u * 197u);
  for (const auto& corner : {std::make_pair(299, 139), std::make_pair(501, 139), std::make_pair(299, 341),
                             std::make_pair(501, 341)})
    EXPECT_TRUE(frame.count(corner)) << corner.first << "," << corner.second;
  // The left and top sides cover 299 to 301 and 139 to 141, so this is the first pixel inside the
  // frame, and it must stay empty.
  EXPECT_FALSE(frame.count({302, 142}));
}

TEST_F(GraphicsTest, RadiusNineDiscIsSymmetricAndOutlined) {
  SetFillStyle(SolidFill, 15);
  SetColor(0);
  SetBkColor(6);
  SetFillStyle(SolidFill, 6);
  // Lays a ground of colour 6 under the disc, so that fill (15), outline (1) and surroundings can
  // be told apart by index.
  Bar(0, 0, 100, 100);
  SetFillStyle(SolidFill, 15);
  SetColor(1);
  FillEllipse(50, 50, 9, 9);
  const PixelSet fill = PixelsOf(15);
  const PixelSet outline = PixelsOf(1);
  PixelSet disc = fill;
  disc.insert(outline.begin(), outline.end());

  // Row widths from top to bottom: a round 19-pixel disc, nothing outside radius 9.
  EXPECT_EQ(CrossCounts(disc, false, 40, 60),
            (std::vector<int>{0, 7, 11, 13, 15, 17, 17, 19, 19, 19, 19, 19, 19, 19, 17, 17, 15, 13, 11, 7, 0}));
  for (const auto& [x, y] : disc) {
    const int dx = x - 50, dy = y - 50;
    // The limit is 9 * 9 + 9 = 90. The top row is 7 wide, so its end pixel is at dx = 3, dy = -9
    // and gives 9 + 81 = 90, just inside.
    EXPECT_LE(dx * dx + dy * dy, 90) << dx << "," << dy;
    // Symmetric under both mirrors and the diagonal swap, outline to outline.
    for (const auto& image : {std::make_pair(50 - dx, 50 + dy), std::make_pair(50 + dx, 50 - dy),
                              std::make_pair(50 + dy, 50 + dx)}) {
      EXPECT_TRUE(disc.count(image));
      EXPECT_EQ(outline.count({x, y}), outline.count(image));
    }
  }
  EXPECT_TRUE(disc.count({59, 50}) && disc.count({56, 57}));
  // Offset (7, 7) gives 98, over the limit of 90, while (6, 7) above gives 85.
  EXPECT_FALSE(disc.count({57, 57}));
  // The outline is closed: every fill pixel's 4-neighbours are in the disc.
  for (const auto& [x, y] : fill)
    for (const auto& n : {std::make_pair(x - 1, y), std::make_pair(x + 1, y), std::make_pair(x, y - 1),
                          std::make_pair(x, y + 1)})
      EXPECT_TRUE(disc.count(n));
  EXPECT_TRUE(outline.count({59, 50}) && outline.count({50, 41}));
  EXPECT_FALSE(outline.count({50, 50}));

  ClearDevice();
  FillEllipse(50, 50, 3, 3);
  // Only the fill is counted here: 3 + 5 + 5 + 5 + 3 = 21 pixels. Rows 47 and 53 show 0 because
  // the outline alone occupies them.
  EXPECT_EQ(CrossCounts(PixelsOf(15), false, 46, 54), (std::vector<int>{0, 0, 3, 5, 5, 5, 3, 0, 0}));
  EXPECT_EQ(PixelsOf(1).size(), 16u);
}

TEST_F(GraphicsTest, ImageRoundTripIsExact) {
  // A line from a point to itself plots one pixel. The formula gives neighbouring pixels different
  // colours, so an image shifted by one column or row would not match.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      SetColor((x * 7 + y * 3) % 16);
      Line(x, y, x, y);
    }
  std::vector<std::uint8_t> before(23 * 23);
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 23; ++x) before[y * 23 + x] = GetPixel(5 + x, 7 + y);

  std::vector<std::uint8_t> image(ImageSize(5, 7, 27, 29));
  // The rectangle is 27 - 5 + 1 = 23 pixels wide and 29 - 7 + 1 = 23 high, and the buffer must
  // hold at least a byte for each.
  ASSERT_GE(image.size(), 23u * 23u);
  GetImage(5, 7, 27, 29, image.data());
  ClearDevice();
  PutImage(300, 200, image.data(), CopyPut);
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 23; ++x) ASSERT_EQ(GetPixel(300 + x, 200 + y), before[y * 23 + x]) << x << "," << y;
  // The copy covers columns 300 to 322 and rows 200 to 222; these three points lie just outside
  // it.
  EXPECT_EQ(GetPixel(299, 200), 0);
  EXPECT_EQ(GetPixel(323, 222), 0);
  EXPECT_EQ(GetPixel(300, 223), 0);

  // Xor mode twice leaves the screen as it was.
  PutImage(300, 200, image.data(), 1);
  // The copy went onto a cleared screen, so each pixel already held the image's own value, and
  // combining it with that value by exclusive or gives 0.
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 23; ++x) ASSERT_EQ(GetPixel(300 + x, 200 + y), 0) << x << "," << y;
}

TEST_F(GraphicsTest, BackgroundColourShowsThroughIndexZero) {
  SetFillStyle(SolidFill, 15);
  Bar(0, 0, 9, 9);
  const std::uint64_t generation = FramebufferGeneration();
  SetBkColor(6);
  // No stored pixel changes here, but index 0 is now displayed in another colour, so the
  // generation has to move for the picture to be shown anew.
  EXPECT_NE(FramebufferGeneration(), generation);
  EXPECT_EQ(GetBkColor(), 6);
  EXPECT_EQ(DisplayColour(0), 0xAA5500u);
  EXPECT_EQ(DisplayColour(6), 0xAA5500u);
  EXPECT_EQ(DisplayColour(15), 0xFFFFFFu);
  // Reading a pixel gives the stored index, which stays 0 although it is displayed like colour 6.
  EXPECT_EQ(GetPixel(20, 20), 0);
  ClearDevice();
  EXPECT_EQ(GetPixel(5, 5), 0);
  EXPECT_EQ(PixelsOf(0).size(), static_cast<std::size_t>(ScreenWidth * ScreenHeight));
  int driver = 0, mode = 0;
  InitGraph(driver, mode, "");
  // Initialising again also drops the background colour set above; otherwise index 0 would still
  // be displayed as 0xAA5500.
  EXPECT_EQ(DisplayColour(0), 0x000000u);
}

TEST_F(GraphicsTest, PaletteIsTheSixteenVgaColours) {
  // Values are 0xRRGGBB. Entry 0 is black only while no other background colour is set, which the
  // fixture's fresh start ensures.
  const std::uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(DisplayColour(static_cast<std::uint8_t>(i)), expected[i]) << i;
}

TEST_F(GraphicsTest, DrawingIsClippedToTheScreen) {
  SetFillStyle(SolidFill, 3);
  Bar(-50, -50, 2, 1);
  // Columns 0 to 2 and rows 0 to 1 are what remains on the screen.
  EXPECT_EQ(PixelsOf(3).size(), 3u * 2u);
  ClearDevice();
  Bar(630, 470, 900, 900);
  EXPECT_EQ(PixelsOf(3).size(), 10u * 10u);
  ClearDevice();
  SetColor(5);
  SetLineStyle(SolidLine, 0, ThickWidth);
  Line(-100, 0, 700, 0);
  // A thick line along row 0 covers rows -1 to 1, and row -1 is cut off, leaving two full rows.
  EXPECT_EQ(PixelsOf(5).size(), 2u * ScreenWidth);
  ClearDevice();
  FillEllipse(639, 479, 9, 9);
  // The centre is the screen's last pixel, so rows of 4, 6, 7, 8, 9, 9, 10, 10, 10 and 10 pixels
  // remain, 83 in all. The thick line style is still set and does not widen the outline.
  EXPECT_EQ(PixelsOf(3).size() + PixelsOf(5).size(), 83u);  // the disc's quarter with its axes
  ClearDevice();
  // A centre far off the screen must draw nothing at all, neither fill nor outline.
  FillEllipse(-1000000, 5, 20, 20);
  EXPECT_EQ(PixelsOf(0).size(), static_cast<std::size_t>(ScreenWidth * ScreenHeight));

  std::vector<std::uint8_t> image(ImageSize(630, 470, 652, 492));
  Bar(0, 0, 639, 479);
  // Only 10 by 10 of the 23 by 23 pixels lie on the screen; the buffer is still sized for the full
  // rectangle, and putting it back is clipped the same way.
  GetImage(630, 470, 652, 492, image.data());
  ClearDevice();
  PutImage(630, 470, image.data(), CopyPut);
  EXPECT_EQ(PixelsOf(3).size(), 10u * 10u);
  EXPECT_EQ(GetPixel(-1, 0), 0);
  EXPECT_EQ(GetPixel(640, 0), 0);
}

TEST_F(GraphicsTest, GenerationMovesOnVisibleChangesOnly) {
  std::uint64_t generation = FramebufferGeneration();
  SetColor(4);
  SetFillStyle(SolidFill, 4);
  // The background is already 0, so this call changes nothing visible, unlike a change to another
  // colour.
  SetBkColor(0);
  EXPECT_EQ(FramebufferGeneration(), generation);
  Line(1, 1, 5, 1);
  EXPECT_NE(FramebufferGeneration(), generation);
  generation = FramebufferGeneration();
  // The bar lies wholly off the screen, so no pixel is written and the generation must stay.
  Bar(700, 700, 800, 800);
  EXPECT_EQ(FramebufferGeneration(), generation);
  FillEllipse(100, 100, 3, 3);
  EXPECT_NE(FramebufferGeneration(), generation);
}

namespace {

std::vector<std::uint8_t> Screen() {
  // Takes a copy, because the framebuffer pointer shows the live screen and later drawing would
  // change what is being compared.
  std::vector<std::uint8_t> pixels(FramebufferPixels(), FramebufferPixels() + ScreenWidth * ScreenHeight);
  return pixels;
}

// A background with something under every pixel: stripes of every colour and a line.
void DrawBackground() {
  for (int y = 0; y < ScreenHeight; ++y) {
    SetFillStyle(SolidFill, y % 16);
    Bar(0, y, ScreenWidth - 1, y);
  }
  SetColor(9);
  Line(0, 0, 639, 479);
}

// A stone-like drawing around (x, y): a disc in one colour outlined in another, a number.
void DrawBadge(int x, int y, const std::string& text) {
  // Sets every style it relies on at each call, since DrawBackground leaves its own fill style and
  // colour behind and the badge must look the same wherever it is drawn.
  SetFillStyle(SolidFill, 15);
  SetColor(8);
  SetLineStyle(SolidLine, 0, NormWidth);
  FillEllipse(x, y, 9, 9);
  SetTextStyle(SmallFont, HorizDir, 4);
  SetUserCharSize(9, 10, 9, 10);
  SetTextJustify(CenterText, CenterText);
  OutTextXY(x, y, text);
}

}  // namespace

// A stamp put down anywhere gives the pixels that drawing there gives, over any background,
// and taking it changes nothing on the screen.
TEST_F(GraphicsTest, StampPutDownAnywhereEqualsDrawingThere) {
  DrawBackground();
  const std::vector<std::uint8_t> before = Screen();
  for (const char* text : {"7", "42", "188", "+"}) {
    SCOPED_TRACE(text);
    // The rectangle reaches 12 pixels to each side of the centre (400, 240), which makes it 25 by
    // 25 and leaves room around the disc of radius 9.
    const std::optional<Stamp> stamp = CaptureStamp(388, 228, 412, 252, [&] { DrawBadge(400, 240, text); });
    ASSERT_TRUE(stamp.has_value());
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(stamp->width, 25);
    EXPECT_EQ(stamp->height, 25);
    // Corners lie outside the disc: left as they are.
    EXPECT_EQ(stamp->pixels.front(), Stamp::Transparent);
    // The centre (12, 12) puts the stamp's corner exactly at (0, 0), the furthest up and left it
    // can go without being clipped.
    for (const auto& [x, y] : {std::pair{400, 240}, std::pair{175, 15}, std::pair{613, 463}, std::pair{12, 12}}) {
      StartBlankGraphics();
      DrawBackground();
      DrawBadge(x, y, text);
      const std::vector<std::uint8_t> drawn = Screen();
      StartBlankGraphics();
      DrawBackground();
      const std::uint64_t unstamped = FramebufferGeneration();
      // PutStamp takes the top left corner, while DrawBadge takes the centre, hence the 12 pixels
      // taken off.
      PutStamp(x - 12, y - 12, *stamp);
      EXPECT_NE(FramebufferGeneration(), unstamped);
      EXPECT_EQ(Screen(), drawn) << "at " << x << "," << y;
    }
    // Brings back the screen saved in before, which the next text's capture is compared with.
    StartBlankGraphics();
    DrawBackground();
  }
}

TEST_F(GraphicsTest, StampOfADrawingThatReachesOutsideIsRefused) {
  DrawBackground();
  const std::vector<std::uint8_t> before = Screen();
  // Each drawing leaves the rectangle of columns 388 to 412 and rows 228 to 252. The disc does so
  // by a single pixel on either side, from 387 to 413.
  const struct {
    const char* what;
    std::function<void()> draw;
  } cases[] = {
      {"disc wider than the rectangle", [] { FillEllipse(400, 240, 13, 3); }},
      {"line past the bottom", [] { Line(400, 240, 400, 260); }},
      {"bar above", [] { Bar(395, 200, 405, 245); }},
      {"text too wide", [] { DrawBadge(400, 240, "88888"); }},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(CaptureStamp(388, 228, 412, 252, c.draw).has_value()) << c.what;
    // A refused capture must also put back what was drawn, inside the rectangle and outside it.
    EXPECT_EQ(Screen(), before) << c.what;
  }
  // Drawing afterwards is clipped to the screen again, not to the rectangle.
  SetColor(14);
  Line(0, 5, 639, 5);
  EXPECT_EQ(GetPixel(0, 5), 14);
  EXPECT_EQ(GetPixel(639, 5), 14);
  // A rectangle off the screen cannot hold a stamp.
  EXPECT_FALSE(CaptureStamp(-1, 0, 10, 10, [] {}).has_value());
  // Column 640 is one past the last, so a rectangle that is only partly off the screen is refused
  // too.
  EXPECT_FALSE(CaptureStamp(630, 470, 640, 479, [] {}).has_value());
}

TEST_F(GraphicsTest, StampNearTheEdgeIsClippedToTheScreen) {
  const std::optional<Stamp> stamp = CaptureStamp(100, 100, 104, 104, [] {
    SetFillStyle(SolidFill, 6);
    Bar(100, 100, 104, 104);
  });
  ASSERT_TRUE(stamp.has_value());
  PutStamp(637, 477, *stamp);
  PutStamp(-3, -3, *stamp);
  // The first stamp keeps columns 637 to 639 and rows 477 to 479, the second columns and rows 0 to
  // 1: 9 + 4 pixels. The total also shows that the capture left none of its own drawing behind.
  EXPECT_EQ(PixelsOf(6).size(), 3u * 3u + 2u * 2u);
  EXPECT_EQ(GetPixel(639, 479), 6);
  EXPECT_EQ(GetPixel(0, 0), 6);
}

// A run that discards its drawing keeps every pixel and the generation as they are, takes
// no stamp, and still keeps the settings that later calls depend on.
TEST_F(GraphicsTest, DiscardedDrawingLeavesThePixelsAndKeepsTheSettings) {
  // Leaves something on the screen, so that a ClearDevice or InitGraph that got through while
  // discarding would show in the final comparison.
  SetFillStyle(SolidFill, 4);
  Bar(10, 10, 30, 30);
  std::vector<std::uint8_t> image(ImageSize(0, 0, 9, 9));
  GetImage(0, 0, 9, 9, image.data());
  SetTextStyle(SansSerifFont, HorizDir, 4);
  const int widthDrawn = TextWidth("Conv.");
  const std::vector<std::uint8_t> before(FramebufferPixels(), FramebufferPixels() + ScreenWidth * ScreenHeight);
  const std::uint64_t generation = FramebufferGeneration();

  DiscardDrawing(true);
  const std::vector<std::pair<const char*, std::function<void()>>> drawings = {
      {"ClearDevice", [] { ClearDevice(); }},
      {"Bar", [] { Bar(0, 0, 100, 100); }},
      {"Line", [] { Line(0, 0, 200, 50); }},
      {"Rectangle", [] { Rectangle(40, 40, 90, 90); }},
      {"FillEllipse", [] { FillEllipse(50, 50, 11, 11); }},
      {"OutTextXY", [] { OutTextXY(20, 20, "123"); }},
      {"PutImage", [&image] { PutImage(15, 15, image.data(), CopyPut); }},
      {"InitGraph", [] {
         int driver = 0, mode = 0;
         InitGraph(driver, mode, "");
       }},
  };
  for (const auto& [name, draw] : drawings) {
    draw();
    EXPECT_EQ(FramebufferGeneration(), generation) << name;
  }
  // The disc spans 101 to 123 and would fit the rectangle, so the stamp is missing only because
  // drawing is being discarded.
  EXPECT_FALSE(CaptureStamp(100, 100, 124, 124, [] { FillEllipse(112, 112, 11, 11); }).has_value());
  // The style is set again while discarding is on, and the same width as before shows that text is
  // still measured by it.
  SetTextStyle(SansSerifFont, HorizDir, 4);
  EXPECT_EQ(TextWidth("Conv."), widthDrawn);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), FramebufferPixels()));

  SetFillStyle(SolidFill, 9);
  DiscardDrawing(false);
  Bar(0, 0, 0, 0);
  EXPECT_EQ(GetPixel(0, 0), 9) << "drawing is back, in the fill colour set while discarding";
}
