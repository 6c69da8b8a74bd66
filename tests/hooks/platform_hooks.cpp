#include "tests/hooks/platform_hooks.h"

#include "platform/graphics.h"
#include "platform/graphics_state.h"
#include "platform/input_state.h"
#include "view/mouse.h"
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

bool WaitBoardClick(std::int8_t& column, std::int8_t& row) {
  for (;;) {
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
  while (LookAtDialog(screen, options, state) == DialogLook::Open) {
  }
}
