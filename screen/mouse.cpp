#include "screen/mouse.h"

// Placeholder until mouse input lands.
void MouseCall(MouseRegisters& block) { MouseInterrupt(block); }
void ShowCursor() {}
void HideCursor() {}
void InitMouse() {}
void PixelToPoint(std::uint16_t, std::uint16_t, std::int8_t& column, std::int8_t& row) {
  column = 0;
  row = 0;
}
bool WaitBoardClick(std::int8_t&, std::int8_t&) { return false; }
