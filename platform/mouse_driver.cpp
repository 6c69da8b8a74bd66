#include "platform/mouse_driver.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/events.h"
#include "platform/graphics.h"

namespace {

constexpr int ButtonCount = 2;

struct ButtonState {
  unsigned presses = 0;  // since the previous function-5 query of this button
  int x = 0;             // the latest press
  int y = 0;
};

struct DriverState {
  // As after a reset: hidden, the cursor free over the whole screen.
  int visibility = -1;
  int minX = 0;
  int maxX = ScreenWidth - 1;
  int minY = 0;
  int maxY = ScreenHeight - 1;
  ButtonState buttons[ButtonCount];
};

DriverState driver;

void TellCursorVisible(bool visible) {
  if (Backend* backend = CurrentBackend()) backend->SetCursorVisible(visible);
}

void ResetDriver(MouseRegisters& regs) {
  const bool wasShown = driver.visibility == 0;
  driver = DriverState{};
  if (wasShown) TellCursorVisible(false);
  regs.ax = 0xFFFF;  // installed
  regs.bx = ButtonCount;
}

// Functions 7 and 8: a range given the wrong way round is taken the right way round, and
// kept on the screen.
void SetRange(const MouseRegisters& regs, int limit, int& low, int& high) {
  const int a = std::clamp(static_cast<int>(static_cast<std::int16_t>(regs.cx)), 0, limit - 1);
  const int b = std::clamp(static_cast<int>(static_cast<std::int16_t>(regs.dx)), 0, limit - 1);
  low = std::min(a, b);
  high = std::max(a, b);
}

void QueryPresses(MouseRegisters& regs) {
  const unsigned button = regs.bx;
  if (button >= ButtonCount) {
    regs.ax = 0;
    regs.bx = 0;
    return;
  }
  if (button == 0 && driver.buttons[0].presses == 0) PumpForPress();
  ButtonState& state = driver.buttons[button];
  regs.ax = 0;  // no button is held: presses arrive as whole clicks
  regs.bx = static_cast<std::uint16_t>(std::min(state.presses, 0xFFFFu));
  regs.cx = static_cast<std::uint16_t>(state.x);
  regs.dx = static_cast<std::uint16_t>(state.y);
  state.presses = 0;
}

}  // namespace

void MouseInterrupt(MouseRegisters& regs) {
  switch (regs.ax) {
    case 0x00:
    case 0x21:
      ResetDriver(regs);
      break;
    case 0x01:
      if (driver.visibility < 0) {
        ++driver.visibility;
        if (driver.visibility == 0) TellCursorVisible(true);
      }
      break;
    case 0x02:
      if (driver.visibility == 0) TellCursorVisible(false);
      --driver.visibility;
      break;
    case 0x05:
      QueryPresses(regs);
      break;
    case 0x07:
      SetRange(regs, ScreenWidth, driver.minX, driver.maxX);
      break;
    case 0x08:
      SetRange(regs, ScreenHeight, driver.minY, driver.maxY);
      break;
    default:
      break;
  }
}

void MouseDriverPress(int button, int x, int y) {
  if (button < 0 || button >= ButtonCount) return;
  ButtonState& state = driver.buttons[button];
  if (state.presses < 0xFFFFu) ++state.presses;
  state.x = std::clamp(x, driver.minX, driver.maxX);
  state.y = std::clamp(y, driver.minY, driver.maxY);
}

int MouseVisibility() { return driver.visibility; }

void ResetMouseDriver() { driver = DriverState{}; }
