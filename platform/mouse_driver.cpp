#include "platform/mouse_driver.h"

// Placeholder until the mouse driver lands.
void MouseInterrupt(MouseRegisters& regs) { regs.bx = 0; }
void MouseDriverPress(int, int, int) {}
int MouseVisibility() { return -1; }
void ResetMouseDriver() {}
