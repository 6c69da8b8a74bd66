#pragma once
// The mouse driver behind the interrupt-33h register interface: a visibility counter and,
// per button, a press count with the position of the latest press.
#include <cstdint>

struct MouseRegisters {
  std::uint16_t ax = 0;
  std::uint16_t bx = 0;
  std::uint16_t cx = 0;
  std::uint16_t dx = 0;
};

// Functions 0, 1, 2, 5, 7, 8 and 21h. A function-5 query that finds no press of the left
// button pumps input first (PumpForPress) and then answers.
void MouseInterrupt(MouseRegisters& regs);
// A press reported by the backend; confined to the cursor range.
void MouseDriverPress(int button, int x, int y);
// The visibility counter: 0 shown, negative hidden.
int MouseVisibility();
void ResetMouseDriver();
