#pragma once
// Helpers for tests on a virtual X display: start Xvfb, find a window, send it the window
// manager's close request, and read its pixels back.
#include <cstdint>
#include <string>
#include <vector>

// An Xvfb server with a 1280x1024x24 screen on a display number of its own choosing (free
// for tests running in parallel), stopped by the destructor.
class XvfbServer {
 public:
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;
  bool running() const { return pid_ > 0; }
  // Why the server could not start.
  const std::string& error() const { return error_; }
  // ":N"
  const std::string& display() const { return display_; }
  // A shell command prefix that runs a command on this display.
  std::string Env() const { return "DISPLAY=" + display_ + " "; }

 private:
  int pid_ = -1;
  std::string display_;
  std::string error_;
};

// The id of the visible top-level window titled exactly title, waiting up to about
// 20 seconds for it to appear; 0 when it did not.
unsigned long FindWindow(const XvfbServer& x, const std::string& title);
// Sends WM_PROTOCOLS/WM_DELETE_WINDOW to the window, as a window manager's close button
// does. False when the display could not be opened.
bool SendCloseRequest(const XvfbServer& x, unsigned long window);

// CI=true in the environment: tests that need a tool fail rather than skip without it.
bool RunningInCi();

// A shell command prefix that gives a program the leak suppressions of the desktop libraries.
std::string LsanEnvironment();

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The window's contents now, through xwd. Empty (width 0) on failure, with why in error.
RgbImage CaptureWindow(const XvfbServer& x, unsigned long window, std::string& error);
// A PNG file as RGB. Empty on failure.
RgbImage ReadRgbPng(const std::string& path);
