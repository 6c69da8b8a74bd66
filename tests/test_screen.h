#pragma once
// The screen state that in-process drawing tests share with the code they call, as main
// would own it; StartFreshScreen empties it.
#include "view/screen_state.h"

inline ScreenState& TestScreen() {
  static ScreenState screen;
  return screen;
}
