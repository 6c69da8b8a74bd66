#include "tests/hooks/platform_hooks.h"

#include "platform/backend.h"
#include "platform/events.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/graphics_state.h"
#include "platform/input_state.h"
#include "view/mouse.h"
#include "session/command_loop.h"
#include "session/session.h"
#include "view/options_dialog.h"

std::uint8_t GetPixel(int x, int y) {
  if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) return 0;
  return Graphics().pixels[y * ScreenWidth + x];
}

bool GraphicsActive() { return Graphics().active; }

void ResetGraphics() {
  GraphicsState& state = Graphics();
  const std::uint64_t generation = state.generation;
  state = GraphicsState{};
  ResetTextSettings();
  state.generation = generation + 1;
}

int MouseVisibility() { return MouseDriver().visibility; }

void ResetMouseDriver() { MouseDriver() = MouseDriverState{}; }

void ResetKeyboard() { KeyBuffer().clear(); }

void ResetInput() {
  Pump() = PumpState{};
  ResetMouseDriver();
  ResetKeyboard();
}

namespace {

// The backend to pump, or null once the window is closed; with no backend at all the input
// has run dry, which acts as a close.
Backend* OpenBackend() {
  if (CloseRequested()) return nullptr;
  Backend* backend = CurrentBackend();
  if (backend == nullptr) RequestClose();
  return backend;
}

}  // namespace

void PumpForPress() {
  Backend* backend = OpenBackend();
  if (backend == nullptr) return;
  InputEvent event;
  for (;;) {
    PresentIfChanged(*backend);
    if (!backend->NextEvent(WaitFor::Press, event)) return;
    DeliverEvent(event);
    if (EndsWait(WaitFor::Press, &event)) return;
  }
}

void PumpForKey() {
  Backend* backend = OpenBackend();
  if (backend == nullptr) return;
  InputEvent event;
  while (!EndsWait(WaitFor::Key, nullptr)) {
    PresentIfChanged(*backend);
    if (backend->NextEvent(WaitFor::Key, event)) DeliverEvent(event);
  }
}

MousePresses WaitForPresses(int button) {
  if (button == 0 && PressesWaiting(0) == 0) PumpForPress();
  return TakePresses(button);
}

bool WaitKey(std::uint8_t& key) {
  if (!CloseRequested() && !KeyboardHasKey()) PumpForKey();
  return ReadKey(key);
}

bool WaitBoardClick(std::int8_t& column, std::int8_t& row) {
  for (;;) {
    if (!CloseRequested() && PressesWaiting(0) == 0) PumpForPress();
    switch (TakeBoardClick(column, row)) {
      case BoardClick::Taken:
        return true;
      case BoardClick::Closed:
        return false;
      case BoardClick::Elsewhere:
        break;
    }
  }
}

void RunOptionsDialog(ScreenState& screen, Options& options) {
  OpenOptionsDialog(screen, options);
  OptionsDialogState state;
  for (;;) {
    if (state.field) {
      if (!CloseRequested() && !KeyboardHasKey()) PumpForKey();
    } else if (PressesWaiting(0) == 0) {
      PumpForPress();
    }
    if (LookAtDialog(screen, options, state) == DialogLook::Closed) return;
  }
}

void StepWithInput(Session& session) {
  if (const std::optional<WaitFor> wait = NextPassWaitsFor(session)) {
    if (*wait == WaitFor::Press) {
      PumpForPress();
    } else {
      PumpForKey();
    }
  }
  StepCommandLoop(session);
}

void RunCommandLoop(Session& session) {
  const GameState& game = session.game;
  const std::size_t depth = game.variations.size();
  const auto running = [&game, depth] { return depth == 0 ? game.running : game.variations.size() >= depth; };
  while (running()) StepWithInput(session);
}
