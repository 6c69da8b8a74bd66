#pragma once
// The input devices' own state: the pump's, the mouse driver's and the keyboard's, one of
// each for the process, as the devices they stand for. Nothing outside platform/events.cpp,
// platform/mouse_driver.cpp and platform/keyboard.cpp includes this, but the tests' hooks.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/graphics.h"

struct PumpState {
  // Set once the window was closed or the script ran out; never cleared during a run.
  bool closeRequested = false;
  std::string droppedFile;
  std::optional<std::uint64_t> presentedGeneration;
};

struct MouseButtonState {
  unsigned presses = 0;  // since the button was last asked about
  int x = 0;             // the latest press
  int y = 0;
};

struct MouseDriverState {
  static constexpr int ButtonCount = 2;
  // As after a reset: hidden, the cursor free over the whole screen.
  int visibility = -1;
  int minX = 0;
  int maxX = ScreenWidth - 1;
  int minY = 0;
  int maxY = ScreenHeight - 1;
  MouseButtonState buttons[ButtonCount];
};

PumpState& Pump();
MouseDriverState& MouseDriver();
std::deque<std::uint8_t>& KeyBuffer();
