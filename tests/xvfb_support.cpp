/*
 * Runs tests against a private X server, driving it through command-line tools and libX11. The
 * server object forks Xvfb and learns its display number through a pipe; the window helpers take
 * that object and reach the display through Env() or display(), so it must be running. Window ids
 * from FindWindow go into SendCloseRequest and CaptureWindow. Screen captures and PNG files end up
 * in the same 0xRRGGBB layout, so they can be compared pixel by pixel.
 */
#include "tests/xvfb_support.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/support.h"

bool RunningInCi() {
  // The value must be exactly "true": CI=1 gives false. The null test comes first because a
  // std::string cannot be built from a null pointer.
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

XvfbServer::XvfbServer() {
  int fds[2];
  if (pipe(fds) != 0) {
    error_ = "pipe failed";
    return;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    error_ = "fork failed";
    close(fds[0]);
    close(fds[1]);
    return;
  }
  if (pid == 0) {
    close(fds[0]);
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      dup2(quiet, 1);
      dup2(quiet, 2);
    }
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    // Reached only when execlp failed. _exit skips the exit handlers and stdio buffers copied from
    // the test process, and the parent reads 127 as "could not be run".
    _exit(127);
  }
  // If the parent kept this write end open, a dead Xvfb would give no end of file and the loop
  // below would wait out its timeout.
  close(fds[1]);
  // Xvfb writes the display number it took once it accepts connections.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // The 20 seconds apply to each byte, not to the whole number. A newline, end of file, an error
  // or a timeout ends the loop.
  while (poll(&p, 1, 20000) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    // A child that has already exited stays a zombie until waitpid, so the signal changes nothing
    // and status still holds its 127.
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    error_ = WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "Xvfb is not installed" : "Xvfb did not start";
    return;
  }
  // Set only now, so that pid_ > 0 means a server with a known display; the failures above leave
  // it at -1.
  pid_ = pid;
  display_ = ":" + number;
}

XvfbServer::~XvfbServer() {
  // kill(-1) would signal every process the user may signal, so a server that never started must
  // stop here.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

unsigned long FindWindow(const XvfbServer& x, const std::string& title) {
  ScratchDir dir;
  // --sync waits for a match, and timeout ends that wait with a non-zero exit code. ^ and $ tie
  // the pattern to the whole title. If several ids are printed, strtoul takes the first.
  const RunResult r =
      RunCommand(dir.path(), x.Env() + "timeout 20 xdotool search --sync --onlyvisible --name '^" + title + "$'");
  if (r.exitCode != 0) return 0;
  return std::strtoul(r.out.c_str(), nullptr, 10);
}

namespace {

// libX11 is opened at run time so that the test binary needs no X link of its own.
struct XlibCalls {
  void* lib = nullptr;
  Display* (*openDisplay)(const char*) = nullptr;
  Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
  Status (*sendEvent)(Display*, Window, Bool, long, XEvent*) = nullptr;
  int (*flush)(Display*) = nullptr;
  int (*closeDisplay)(Display*) = nullptr;

  bool Load() {
    lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) return false;
    openDisplay = reinterpret_cast<decltype(openDisplay)>(dlsym(lib, "XOpenDisplay"));
    internAtom = reinterpret_cast<decltype(internAtom)>(dlsym(lib, "XInternAtom"));
    sendEvent = reinterpret_cast<decltype(sendEvent)>(dlsym(lib, "XSendEvent"));
    flush = reinterpret_cast<decltype(flush)>(dlsym(lib, "XFlush"));
    closeDisplay = reinterpret_cast<decltype(closeDisplay)>(dlsym(lib, "XCloseDisplay"));
    return openDisplay && internAtom && sendEvent && flush && closeDisplay;
  }
};

}  // namespace

bool SendCloseRequest(const XvfbServer& x, unsigned long window) {
  // Kept loaded: libX11 registers handlers that must outlive the display connection.
  static XlibCalls xlib;
  if (xlib.lib == nullptr && !xlib.Load()) return false;
  Display* display = xlib.openDisplay(x.display().c_str());
  if (display == nullptr) return false;
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = xlib.internAtom(display, "WM_PROTOCOLS", False);
  // Format 32 means that data is read as longs, which is why l[0] and l[1] are filled.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(xlib.internAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window.
  xlib.sendEvent(display, window, False, NoEventMask, &event);
  xlib.flush(display);
  xlib.closeDisplay(display);
  return true;
}

namespace {

// The caller must know that four bytes from at lie inside data. Unsigned char keeps a byte such as
// 0xFF from being sign-extended.
std::uint32_t BigEndian32(const std::string& data, std::size_t at) {
  const auto* b = reinterpret_cast<const unsigned char*>(data.data() + at);
  return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

// The number of zero bits below the mask: 0xFF0000 gives 16. A zero mask gives 0 instead of
// looping forever.
int Shift(std::uint32_t mask) {
  int s = 0;
  while (mask != 0 && (mask & 1u) == 0) {
    mask >>= 1;
    ++s;
  }
  return s;
}

}  // namespace

RgbImage CaptureWindow(const XvfbServer& x, unsigned long window, std::string& error) {
  ScratchDir dir;
  const RunResult r =
      RunCommand(dir.path(), x.Env() + "xwd -silent -id " + std::to_string(window) + " > shot.xwd");
  const std::string data = ReadWholeFile(dir / "shot.xwd");
  RgbImage image;
  // 25 words of 4 bytes make 100, so past this test field() stays inside data for the indexes used
  // below.
  if (r.exitCode != 0 || data.size() < 100) {
    error = "xwd failed: " + r.err;
    return image;
  }
  // The header is 25 big-endian words, then the window name, the colour map and the pixels.
  auto field = [&](int i) { return BigEndian32(data, 4 * static_cast<std::size_t>(i)); };
  const std::uint32_t headerSize = field(0);
  const std::uint32_t format = field(2);
  const std::uint32_t width = field(4);
  const std::uint32_t height = field(5);
  const std::uint32_t byteOrder = field(7);
  const std::uint32_t bitsPerPixel = field(11);
  const std::uint32_t bytesPerLine = field(12);
  const std::uint32_t masks[3] = {field(14), field(15), field(16)};
  const std::uint32_t colours = field(19);
  const std::size_t start = headerSize + 12 * static_cast<std::size_t>(colours);
  // The loop below reads four bytes per pixel and bytesPerLine per row, so other layouts and short
  // files are refused before the image gets a size.
  if (format != 2 || bitsPerPixel != 32 || data.size() < start + std::size_t{bytesPerLine} * height) {
    error = "unexpected xwd image: format " + std::to_string(format) + ", " + std::to_string(bitsPerPixel) +
            " bits per pixel";
    return image;
  }
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.resize(std::size_t{width} * height);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t xx = 0; xx < width; ++xx) {
      const auto* b = reinterpret_cast<const unsigned char*>(data.data() + start + y * bytesPerLine + 4 * xx);
      const std::uint32_t pixel = byteOrder == 0
                                      ? (std::uint32_t{b[3]} << 24) | (b[2] << 16) | (b[1] << 8) | b[0]
                                      : (std::uint32_t{b[0]} << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
      std::uint32_t rgb = 0;
      // Shifts in red, green, then blue: with masks 0xFF0000, 0xFF00 and 0xFF, pixel 0xFF123456
      // gives 0x12, 0x1234, 0x123456.
      for (const std::uint32_t mask : masks) rgb = (rgb << 8) | (((pixel & mask) >> Shift(mask)) & 0xFF);
      image.pixels[std::size_t{y} * width + xx] = rgb;
    }
  }
  return image;
}

RgbImage ReadRgbPng(const std::string& path) {
  RgbImage image;
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
  // Set between begin and finish, this makes libpng convert the file's own format to three bytes
  // per pixel, the size PNG_IMAGE_SIZE then counts with.
  png.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) return image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] = (std::uint32_t{bytes[3 * i]} << 16) | (bytes[3 * i + 1] << 8) | bytes[3 * i + 2];
  }
  return image;
}
