#pragma once
// The mouse and the mapping of screen pixels to board points: point (c, r) is at pixel
// (400 + 25c, 240 + 25r).
#include <cstdint>

#include "platform/mouse_driver.h"

// Show and hide nest: the cursor is shown only once every hide has had its show.
void ShowCursor();
void HideCursor();
void InitMouse();
void PixelToPoint(std::uint16_t x, std::uint16_t y, std::int8_t& column, std::int8_t& row);
// Waits for a left press with 170 < x < 630 and gives its point, which may lie beyond the
// board in use (row -10 from the top four pixel rows). False when the window was closed.
bool WaitBoardClick(std::int8_t& column, std::int8_t& row);
