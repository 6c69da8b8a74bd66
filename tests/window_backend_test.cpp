// The window backend on a virtual X display, driven by real X input from xdotool.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/window_backend.h"
#include "platform/window_geometry.h"
#include "tests/support.h"
#include "tests/xvfb_support.h"
#include "tests/hooks/platform_hooks.h"

#if TAVORN_WITH_SDL
#include <SDL.h>

namespace {

class WindowBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    xvfb_ = std::make_unique<XvfbServer>();
    // In CI a missing display is a failure: a skip there would hide that nothing was tested.
    if (!xvfb_->running() && RunningInCi()) FAIL() << "no virtual X display: " << xvfb_->error();
    if (!xvfb_->running()) GTEST_SKIP() << "no virtual X display: " << xvfb_->error();
    setenv("DISPLAY", xvfb_->display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    ResetGraphics();
    int driver = 0;
    int mode = 0;
    InitGraph(driver, mode, "");
    std::string error;
    backend_ = MakeWindowBackend({TAVORN_MODULE_DIR}, error);
    ASSERT_NE(backend_, nullptr) << error;
    window_ = FindWindow(*xvfb_, "TAVORN");
    ASSERT_NE(window_, 0u);
  }

  void TearDown() override {
    backend_.reset();
    xvfb_.reset();
  }

  void X(const std::string& command) {
    const RunResult r = RunCommand(dir_.path(), xvfb_->Env() + command);
    ASSERT_EQ(r.exitCode, 0) << command << ": " << r.err;
  }

  // The events that come within a few patient waits, the kind of wait given.
  std::vector<InputEvent> Drain(WaitFor purpose = WaitFor::Press) {
    std::vector<InputEvent> events;
    int quiet = 0;
    InputEvent event;
    while (quiet < 5) {
      if (backend_->NextEvent(purpose, event)) {
        events.push_back(event);
        quiet = 0;
      } else {
        ++quiet;
      }
    }
    return events;
  }

  // Each window pixel against the colour of the screen pixel it shows, or black letterbox.
  void ExpectWindowShowsFramebuffer(int width, int height) {
    std::string error;
    const RgbImage shot = CaptureWindow(*xvfb_, window_, error);
    ASSERT_EQ(shot.width, width) << error;
    ASSERT_EQ(shot.height, height);
    const WindowViewport v = FitScreenInWindow(width, height);
    const int scale = v.width / ScreenWidth;
    int wrong = 0;
    for (int y = 0; y < height && wrong < 5; ++y) {
      for (int x = 0; x < width && wrong < 5; ++x) {
        const bool inside = x >= v.x && x < v.x + v.width && y >= v.y && y < v.y + v.height;
        const std::uint32_t expected =
            inside ? DisplayColour(GetPixel((x - v.x) / scale, (y - v.y) / scale)) : 0x000000u;
        if (shot.at(x, y) != expected) {
          ADD_FAILURE() << "window pixel " << x << "," << y << ": " << std::hex << shot.at(x, y) << " not "
                        << expected;
          ++wrong;
        }
      }
    }
  }

  std::unique_ptr<XvfbServer> xvfb_;
  std::unique_ptr<Backend> backend_;
  unsigned long window_ = 0;
  ScratchDir dir_;
};

void DrawTestPattern() {
  SetBkColor(1);
  ClearDevice();
  for (int colour = 0; colour < 16; ++colour) {
    SetFillStyle(SolidFill, colour);
    Bar(40 * colour, 0, 40 * colour + 39, 100);
  }
  SetColor(15);
  Line(0, 479, 639, 0);
  SetFillStyle(SolidFill, 14);
  FillEllipse(400, 240, 9, 9);
}

TEST_F(WindowBackendTest, ShowsTheFramebufferAtTwiceItsSizeThroughThePalette) {
  DrawTestPattern();
  backend_->Present();
  ExpectWindowShowsFramebuffer(1280, 960);
}

TEST_F(WindowBackendTest, ResizedWindowKeepsTheAspectWithLetterboxAndMapsPresses) {
  DrawTestPattern();
  backend_->Present();
  // xwd sees only what lies on the 1280x1024 display.
  X("xdotool windowmove --sync " + std::to_string(window_) + " 0 0 windowsize --sync " + std::to_string(window_) +
    " 1000 900");
  Drain();  // the resize redraws
  ExpectWindowShowsFramebuffer(1000, 900);
  // The screen sits at (180, 210) at scale 1: window pixel (650, 577) shows screen (470, 367).
  X("xdotool mousemove --window " + std::to_string(window_) + " 650 577 click 1");
  X("xdotool mousemove --window " + std::to_string(window_) + " 3 3 click 1");
  const std::vector<InputEvent> events = Drain();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, InputEvent::Kind::Press);
  EXPECT_EQ(events[0].x, 470);
  EXPECT_EQ(events[0].y, 367);
  EXPECT_EQ(events[1].x, 0);  // in the letterbox: the nearest screen edge
  EXPECT_EQ(events[1].y, 0);
}

TEST_F(WindowBackendTest, PressesOfBothButtonsAtTheScreenPixel) {
  const std::string w = std::to_string(window_);
  X("xdotool mousemove --window " + w + " 940 734 click 1");
  X("xdotool mousemove --window " + w + " 801 481 click 3");
  X("xdotool mousemove --window " + w + " 1279 959 click 1");
  X("xdotool mousemove --window " + w + " 600 600 click 2");  // middle button: nothing
  const std::vector<InputEvent> events = Drain();
  ASSERT_EQ(events.size(), 3u);
  struct Want {
    int button, x, y;
  };
  const Want want[] = {{0, 470, 367}, {1, 400, 240}, {0, 629, 469}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(events[i].kind, InputEvent::Kind::Press) << i;
    EXPECT_EQ(events[i].button, want[i].button) << i;
    EXPECT_EQ(events[i].x, want[i].x) << i;
    EXPECT_EQ(events[i].y, want[i].y) << i;
  }
}

TEST_F(WindowBackendTest, KeysAsCharactersAndExtendedCodes) {
  const std::string w = std::to_string(window_);
  X("xdotool mousemove --window " + w + " 100 100 windowfocus --sync " + w);
  X("xdotool type 'aB 3'");
  X("xdotool key Up Return BackSpace Escape Tab F1 Delete");
  std::vector<std::uint8_t> keys;
  for (const InputEvent& e : Drain()) {
    ASSERT_EQ(e.kind, InputEvent::Kind::Key);
    keys.push_back(e.key);
  }
  EXPECT_EQ(keys, (std::vector<std::uint8_t>{'a', 'B', ' ', '3', 0, 72, 13, 8, 27, 9, 0, 59, 0, 83}));
}

TEST_F(WindowBackendTest, CloseRequestGivesCloseFromThenOn) {
  ASSERT_TRUE(SendCloseRequest(*xvfb_, window_));
  // Waits for a press are bounded, so that a lost request fails here instead of hanging.
  InputEvent event;
  bool got = false;
  for (int i = 0; i < 100 && !got; ++i) got = backend_->NextEvent(WaitFor::Press, event);
  ASSERT_TRUE(got) << "no close within 10 s";
  EXPECT_EQ(event.kind, InputEvent::Kind::Close);
  // Once closed, even a wait for a key answers at once.
  ASSERT_TRUE(backend_->NextEvent(WaitFor::Key, event));
  EXPECT_EQ(event.kind, InputEvent::Kind::Close);
  ASSERT_TRUE(backend_->NextEvent(WaitFor::Press, event));
  EXPECT_EQ(event.kind, InputEvent::Kind::Close);
}

// A file dropped onto the window, as SDL reports it from the desktop's drag and drop.
TEST_F(WindowBackendTest, DroppedFileComesWithItsPath) {
  for (const char* path : {"/home/someone/game one.sgf", "relative.sgf"}) {
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.file = SDL_strdup(path);
    drop.drop.windowID = 1;
    ASSERT_EQ(SDL_PushEvent(&drop), 1) << SDL_GetError();
  }
  const std::vector<InputEvent> events = Drain();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, InputEvent::Kind::Drop);
  EXPECT_EQ(events[0].file, "/home/someone/game one.sgf");
  EXPECT_EQ(events[1].kind, InputEvent::Kind::Drop);
  EXPECT_EQ(events[1].file, "relative.sgf");
}

TEST_F(WindowBackendTest, TitleIsWhatTheProgramSets) {
  backend_->SetTitle("TAVORN - game.sgf");
  Drain();
  EXPECT_NE(FindWindow(*xvfb_, "TAVORN - game.sgf"), 0u);
}

TEST_F(WindowBackendTest, WaitForPressGivesUpWhenNothingComes) {
  InputEvent event;
  int answered = 0;
  for (int i = 0; i < 3; ++i) answered += backend_->NextEvent(WaitFor::Press, event);
  EXPECT_EQ(answered, 0);
}

}  // namespace

#endif
