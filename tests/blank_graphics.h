#pragma once
// The graphics services started afresh: 640x480 in 16 colours, a black screen, the
// drawing and text settings as InitGraph leaves them.
#include "platform/graphics.h"
#include "tests/hooks/platform_hooks.h"

inline void StartBlankGraphics() {
  ResetGraphics();
  int driver = 0;
  int mode = 0;
  InitGraph(driver, mode, "");
}
