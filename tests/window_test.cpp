/*
 * Checks how a 640x480 screen is placed in a window and how window pixels lead back to screen
 * pixels, then how keys and typed text become byte codes, and last how the program ends without a
 * display. The geometry and key tests feed tables of inputs to plain functions, so they need no
 * display server. A viewport links the geometry tests: FitScreenInWindow yields it, and
 * WindowToScreen reads it to undo the offset and the scale. The key tests exist only in a build
 * with SDL, while the last one runs the real binary in any build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/window_geometry.h"

TEST(WindowScale, LargestWholeFactorThatFitsTheDesktop) {
  struct Case {
    int width, height, scale;
  };
  // The tighter side decides: 2560x1440 holds 640 four times across but 480 only three times down,
  // so the scale is 3. One pixel short, as in 1280x959, drops it to 1, which is also the floor for
  // a desktop smaller than the screen.
  const Case cases[] = {
      {640, 480, 1},  {1024, 768, 1}, {1279, 1024, 1}, {1280, 959, 1},  {1280, 960, 2},
      {1280, 1024, 2}, {1920, 1080, 2}, {2560, 1440, 3}, {3840, 2160, 4}, {320, 200, 1},
      {0, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseWindowScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
  }
}

TEST(WindowViewport, WholeFactorCentredWithLetterbox) {
  struct Case {
    int width, height;
    WindowViewport expected;
  };
  // What the scaled screen leaves over is split evenly: 1300x1000 at scale 2 leaves 20 and 40
  // pixels, hence the offset 10,20.
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},     {1280, 960, {0, 0, 1280, 960}},
      {1280, 1024, {0, 32, 1280, 960}}, {1300, 1000, {10, 20, 1280, 960}},
      {700, 900, {30, 210, 640, 480}},  // tall window: bands above and below
      {320, 480, {0, 120, 320, 240}},   // smaller than the screen: shrunk, aspect kept
      {640, 240, {160, 0, 320, 240}},
  };
  for (const Case& c : cases) {
    const WindowViewport v = FitScreenInWindow(c.width, c.height);
    EXPECT_EQ(v.x, c.expected.x) << c.width << "x" << c.height;
    EXPECT_EQ(v.y, c.expected.y) << c.width << "x" << c.height;
    EXPECT_EQ(v.width, c.expected.width) << c.width << "x" << c.height;
    EXPECT_EQ(v.height, c.expected.height) << c.width << "x" << c.height;
  }
}

TEST(WindowViewport, DegenerateWindowStillMaps) {
  const WindowViewport v = FitScreenInWindow(0, -5);
  EXPECT_GE(v.width, 1);
  EXPECT_GE(v.height, 1);
  // Starting at -1 shows that the zeros below were written by the call.
  int x = -1;
  int y = -1;
  WindowToScreen(v, 0, 0, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST(WindowToScreen, MapsBackThroughScaleAndLetterbox) {
  struct Case {
    WindowViewport viewport;
    int wx, wy, x, y;
  };
  const WindowViewport one{0, 0, 640, 480};
  const WindowViewport two{0, 0, 1280, 960};
  const WindowViewport boxed{10, 32, 1280, 960};  // 1300x1024 window at scale 2
  const WindowViewport shrunk{0, 120, 320, 240};
  // The offset comes off before the division, and the result is then confined to 0..629 and
  // 0..469: in boxed, 500,1000 gives (500-10)/2 = 245 and (1000-32)/2 = 484, cut to 469.
  const Case cases[] = {
      {one, 0, 0, 0, 0},
      {one, 400, 240, 400, 240},
      {one, 629, 469, 629, 469},
      {one, 639, 479, 629, 469},  // beyond the cursor range: confined to it
      {two, 800, 480, 400, 240},
      {two, 801, 481, 400, 240},  // both window pixels of a screen pixel
      {two, 802, 482, 401, 241},
      {two, 940, 734, 470, 367},  // the dialog's OK
      {two, 1279, 959, 629, 469},
      {boxed, 10, 32, 0, 0},
      {boxed, 9, 31, 0, 0},  // in the letterbox, left of and above the screen
      {boxed, 0, 0, 0, 0},
      {boxed, 810, 512, 400, 240},
      {boxed, 811, 513, 400, 240},
      {boxed, 1299, 1023, 629, 469},
      {boxed, 500, 1000, 245, 469},  // below the screen: bottom row of the cursor range
      {shrunk, 160, 240, 320, 240},
      {shrunk, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int x = -1;
    int y = -1;
    WindowToScreen(c.viewport, c.wx, c.wy, x, y);
    EXPECT_EQ(x, c.x) << "window pixel " << c.wx << "," << c.wy << " in " << c.viewport.width << "x"
                      << c.viewport.height << "+" << c.viewport.x << "+" << c.viewport.y;
    EXPECT_EQ(y, c.y) << "window pixel " << c.wx << "," << c.wy;
  }
}

// Every screen pixel in the cursor range is reached by the window pixels that show it.
TEST(WindowToScreen, EveryWindowPixelOfAScreenPixelMapsToIt) {
  for (int scale = 1; scale <= 3; ++scale) {
    // The 7 and 3 spare pixels are too few for the next scale, but they make room for a letterbox,
    // so the offsets take part.
    const WindowViewport v = FitScreenInWindow(640 * scale + 7, 480 * scale + 3);
    // Steps of 37 end exactly on 629, the last column of the range; the remainder by 470 keeps the
    // row within its own range.
    for (int sx = 0; sx < 630; sx += 37) {
      for (int d = 0; d < scale; ++d) {
        int x = -1;
        int y = -1;
        WindowToScreen(v, v.x + sx * scale + d, v.y + (sx % 470) * scale + d, x, y);
        ASSERT_EQ(x, sx) << "scale " << scale;
        ASSERT_EQ(y, sx % 470) << "scale " << scale;
      }
    }
  }
}

#if TAVORN_WITH_SDL
#include "platform/window_keys.h"

TEST(WindowKeys, ControlAndExtendedKeysAsThePcGaveThem) {
  struct Case {
    SDL_Keycode key;
    std::vector<std::uint8_t> codes;
  };
  // An extended key gives two bytes, a zero and then its code; F1 to F10 count up from 59, so F5
  // is 63.
  const Case cases[] = {
      {SDLK_RETURN, {13}},     {SDLK_KP_ENTER, {13}},   {SDLK_BACKSPACE, {8}},   {SDLK_ESCAPE, {27}},
      {SDLK_TAB, {9}},         {SDLK_UP, {0, 72}},      {SDLK_DOWN, {0, 80}},    {SDLK_LEFT, {0, 75}},
      {SDLK_RIGHT, {0, 77}},   {SDLK_HOME, {0, 71}},    {SDLK_END, {0, 79}},     {SDLK_PAGEUP, {0, 73}},
      {SDLK_PAGEDOWN, {0, 81}}, {SDLK_INSERT, {0, 82}}, {SDLK_DELETE, {0, 83}},  {SDLK_F1, {0, 59}},
      {SDLK_F5, {0, 63}},      {SDLK_F10, {0, 68}},
      // Printable keys arrive as text; modifiers alone give nothing.
      {SDLK_a, {}},            {SDLK_SPACE, {}},        {SDLK_1, {}},            {SDLK_LSHIFT, {}},
      {SDLK_F11, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> keys;
    AppendKeyCodes(c.key, keys);
    EXPECT_EQ(keys, c.codes) << "keycode " << c.key;
  }
}

TEST(WindowKeys, TypedTextKeepsPrintableAscii) {
  // One vector takes all three calls, so the test also shows that text is appended and that
  // dropping both bytes of the accented letter does not disturb what follows.
  std::vector<std::uint8_t> keys;
  AppendTypedText("aB 1~", keys);
  AppendTypedText("\xC3\xA9", keys);  // e with acute accent: no code for it
  AppendTypedText("z", keys);
  EXPECT_EQ(keys, (std::vector<std::uint8_t>{'a', 'B', ' ', '1', '~', 'z'}));
}
#endif

#include "tests/support.h"

// Without a desktop the program says so in one line that points to headless runs.
TEST(WindowBackend, NoDisplayExitsTwoNamingScript) {
  ScratchDir dir;
  // The variables are removed for the child only, so the result is the same on a machine with a
  // desktop.
  const RunResult r = RunCommand(
      dir.path(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" TAVORN_BINARY "' </dev/null");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("--script"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_TRUE(ListDir(dir.path()).empty());
}
