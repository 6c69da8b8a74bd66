#include "platform/mouse_driver.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/input_state.h"

MouseDriverState& MouseDriver() {
  static MouseDriverState driver;
  return driver;
}

namespace {

constexpr int ButtonCount = MouseDriverState::ButtonCount;
// The most presses a count holds.
constexpr unsigned CountLimit = 0xFFFF;

void TellCursorVisible(bool visible) {
  if (Backend* backend = CurrentBackend()) backend->SetCursorVisible(visible);
}

void SetRange(int a, int b, int limit, int& low, int& high) {
  a = std::clamp(a, 0, limit - 1);
  b = std::clamp(b, 0, limit - 1);
  low = std::min(a, b);
  high = std::max(a, b);
}

}  // namespace

void ResetMouse() {
  MouseDriverState& driver = MouseDriver();
  const bool wasShown = driver.visibility == 0;
  driver = MouseDriverState{};
  if (wasShown) TellCursorVisible(false);
}

void ShowMouseCursor() {
  MouseDriverState& driver = MouseDriver();
  if (driver.visibility >= 0) return;
  ++driver.visibility;
  if (driver.visibility == 0) TellCursorVisible(true);
}

void HideMouseCursor() {
  MouseDriverState& driver = MouseDriver();
  if (driver.visibility == 0) TellCursorVisible(false);
  --driver.visibility;
}

void SetMouseRange(int x1, int x2, int y1, int y2) {
  MouseDriverState& driver = MouseDriver();
  SetRange(x1, x2, ScreenWidth, driver.minX, driver.maxX);
  SetRange(y1, y2, ScreenHeight, driver.minY, driver.maxY);
}

MousePresses TakePresses(int button) {
  if (button < 0 || button >= ButtonCount) return {};
  MouseButtonState& state = MouseDriver().buttons[button];
  const MousePresses presses{state.presses, state.x, state.y};
  state.presses = 0;
  return presses;
}

unsigned PressesWaiting(int button) {
  if (button < 0 || button >= ButtonCount) return 0;
  return MouseDriver().buttons[button].presses;
}

void MouseDriverPress(int button, int x, int y) {
  if (button < 0 || button >= ButtonCount) return;
  MouseDriverState& driver = MouseDriver();
  MouseButtonState& state = driver.buttons[button];
  if (state.presses < CountLimit) ++state.presses;
  state.x = std::clamp(x, driver.minX, driver.maxX);
  state.y = std::clamp(y, driver.minY, driver.maxY);
}
