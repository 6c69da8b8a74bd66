// The window backend's share of the time from a click to the frame that answers it: the
// press taken from SDL's queue and mapped to a screen pixel, a stone drawn, the screen
// converted through the palette, scaled and put on the X display. Needs a display; run it
// under Xvfb, as scripts/measure-window.sh does.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/window_backend.h"
#include "tests/hooks/platform_hooks.h"

namespace {

void BM_WindowClickToPresent(benchmark::State& state) {
  ResetGraphics();
  int driver = 0;
  int mode = 0;
  InitGraph(driver, mode, "");
  std::string error;
  std::unique_ptr<Backend> backend = MakeWindowBackend({TAVORN_MODULE_DIR}, error);
  if (!backend) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  SDL_Window* window = SDL_GetWindowFromID(1);
  int colour = 0;
  for (auto _ : state) {
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.windowID = window != nullptr ? SDL_GetWindowID(window) : 0;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.state = SDL_PRESSED;
    click.button.x = 800;
    click.button.y = 480;
    SDL_PushEvent(&click);
    InputEvent event;
    while (!backend->NextEvent(WaitFor::Press, event) || event.kind != InputEvent::Kind::Press) {
    }
    colour = colour == 0 ? 15 : 0;
    SetFillStyle(SolidFill, colour);
    FillEllipse(event.x, event.y, 9, 9);
    backend->Present();
  }
}
BENCHMARK(BM_WindowClickToPresent)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
