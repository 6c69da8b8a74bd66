// The window module: the framebuffer shown in an SDL2 window, mouse presses and keys from
// its event queue. Built as a module of its own, so that only a run with a window loads
// SDL2 and what it brings in.

#include <SDL.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/graphics.h"
#include "platform/window_geometry.h"
#include "platform/window_keys.h"
#include "platform/window_module.h"

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// Xlib's default handler ends the process with status 1 on any protocol error. SDL wakes a
// blocked event wait by sending an event to the window over a second connection, and at
// exit such a wake-up can reach a window already destroyed; the error then arrives as SDL
// closes that connection, after everything was saved. A request about a window the server
// has let go of is harmless here and must not turn a finished run into a failure. The
// handler is installed before SDL starts, so that SDL, which chains its own handler to the
// one it finds and puts that one back when it shuts down, keeps it in force throughout.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }
#endif

// How long a wait for a press sleeps in the event queue before it reports that nothing came.
constexpr Uint32 PressPatienceMs = 100;
// A close signal does not wake SDL's wait for events; a wait for a key looks for one this often.
constexpr int SignalLookMs = 250;

class SdlWindowBackend final : public Backend {
 public:
  explicit SdlWindowBackend(const WindowHost& host) : host_(host) {}
  ~SdlWindowBackend() override {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
  }

  bool Open(std::string& error) {
    int scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      scale = ChooseWindowScale(usable.w, usable.h);
    } else {
      SDL_DisplayMode mode;
      if (SDL_GetDesktopDisplayMode(0, &mode) == 0) scale = ChooseWindowScale(mode.w, mode.h);
    }
    window_ = SDL_CreateWindow("TAVORN", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ScreenWidth * scale,
                               ScreenHeight * scale, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) return Fail("cannot open a window", error);
    SDL_SetWindowMinimumSize(window_, ScreenWidth / 4, ScreenHeight / 4);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) return Fail("cannot draw in the window", error);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, ScreenWidth,
                                 ScreenHeight);
    if (texture_ == nullptr) return Fail("cannot make the screen texture", error);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    // Motion and wheel events would only wake the program to throw them away.
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    SDL_EventState(SDL_MOUSEWHEEL, SDL_IGNORE);
    SDL_StartTextInput();
    Redraw();
    return true;
  }

  bool NextEvent(WaitFor purpose, InputEvent& event) override {
    const Uint64 deadline = SDL_GetTicks64() + PressPatienceMs;
    while (pending_.empty()) {
      if (closed_) {
        event = InputEvent{};
        event.kind = InputEvent::Kind::Close;
        return true;
      }
      if (host_.closeSignalled()) {
        QueueClose();
        continue;
      }
      SDL_Event e;
      if (purpose == WaitFor::Key) {
        if (SDL_WaitEventTimeout(&e, SignalLookMs) == 0) continue;
      } else {
        const Uint64 now = SDL_GetTicks64();
        const int left = now >= deadline ? 0 : static_cast<int>(deadline - now);
        if (SDL_WaitEventTimeout(&e, left) == 0) return false;
      }
      Translate(e);
    }
    event = pending_.front();
    pending_.pop_front();
    return true;
  }

  void Present() override {
    std::uint32_t colours[16];
    for (int i = 0; i < 16; ++i) colours[i] = 0xFF000000u | host_.colour(static_cast<std::uint8_t>(i));
    void* raw = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &raw, &pitch) != 0) return;
    const std::uint8_t* source = host_.pixels();
    for (int y = 0; y < ScreenHeight; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(raw) + y * pitch);
      const std::uint8_t* in = source + y * ScreenWidth;
      for (int x = 0; x < ScreenWidth; ++x) row[x] = colours[in[x] & 15];
    }
    SDL_UnlockTexture(texture_);
    presented_ = true;
    Redraw();
  }

  void SetCursorVisible(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

  void SetTitle(const std::string& title) override { SDL_SetWindowTitle(window_, title.c_str()); }

 private:
  bool Fail(const char* what, std::string& error) {
    error = std::string(what) + ": " + SDL_GetError();
    return false;
  }

  // Shows the last presented screen again, for a resize or an uncovered window. Before the
  // first present the window stays black rather than show a screen still being drawn.
  void Redraw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (presented_) {
      int w = 0;
      int h = 0;
      SDL_GetRendererOutputSize(renderer_, &w, &h);
      const WindowViewport v = FitScreenInWindow(w, h);
      const SDL_Rect target{v.x, v.y, v.width, v.height};
      SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    }
    SDL_RenderPresent(renderer_);
  }

  void QueueClose() {
    closed_ = true;
    InputEvent close;
    close.kind = InputEvent::Kind::Close;
    pending_.push_back(close);
  }

  void QueueKeys(const std::vector<std::uint8_t>& keys) {
    for (const std::uint8_t key : keys) {
      InputEvent event;
      event.kind = InputEvent::Kind::Key;
      event.key = key;
      pending_.push_back(event);
    }
  }

  void Translate(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        QueueClose();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          QueueClose();
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          Redraw();
        }
        break;
      case SDL_MOUSEBUTTONDOWN: {
        if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) break;
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        InputEvent press;
        press.kind = InputEvent::Kind::Press;
        press.button = e.button.button == SDL_BUTTON_LEFT ? 0 : 1;
        WindowToScreen(FitScreenInWindow(w, h), e.button.x, e.button.y, press.x, press.y);
        pending_.push_back(press);
        break;
      }
      case SDL_KEYDOWN: {
        std::vector<std::uint8_t> keys;
        AppendKeyCodes(e.key.keysym.sym, keys);
        QueueKeys(keys);
        break;
      }
      case SDL_DROPFILE: {
        // SDL hands the path over; it is ours to free.
        InputEvent drop;
        drop.kind = InputEvent::Kind::Drop;
        if (e.drop.file != nullptr) drop.file = e.drop.file;
        SDL_free(e.drop.file);
        // A line end in a path could not be written down as one event of a script or
        // the journal, nor read back the same: such a drop is let go.
        if (!drop.file.empty() && drop.file.find_first_of("\r\n") == std::string::npos) pending_.push_back(drop);
        break;
      }
      case SDL_TEXTINPUT: {
        std::vector<std::uint8_t> keys;
        AppendTypedText(e.text.text, keys);
        QueueKeys(keys);
        break;
      }
      default:
        break;
    }
  }

  const WindowHost& host_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::deque<InputEvent> pending_;
  bool presented_ = false;
  bool closed_ = false;
};

Backend* OpenWindow(const WindowHost& host, std::string& error) {
  // Without a desktop session SDL would try the console's graphics devices; the program
  // belongs in a window, and SDL_VIDEODRIVER still chooses otherwise where wanted.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
      error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
      return nullptr;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
  }
  // An editor left open must not keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The screen is small and presented only when it changed: SDL's own renderer with X
  // shared memory shows it exactly, with no GL driver to load (SDL would otherwise back
  // even a software window with GL). SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION
  // in the environment still choose otherwise.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // Every press counts, also the one that gives the window the focus: SDL would otherwise
  // drop a press that it handles within a few milliseconds of a focus change, which is any
  // press that waited in the queue while the program was busy.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
#if defined(SDL_VIDEO_DRIVER_X11)
  XSetErrorHandler(IgnoreXError);
#endif
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  auto backend = std::make_unique<SdlWindowBackend>(host);
  if (!backend->Open(error)) return nullptr;
  return backend.release();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) Backend* tavorn_window_backend_v1(const WindowHost* host,
                                                                                    std::string* error) {
  return OpenWindow(*host, *error);
}

// The program calls the entry through WindowModuleEntryFunction.
static_assert(std::is_same_v<WindowModuleEntryFunction, decltype(&tavorn_window_backend_v1)>);
