#pragma once
// The mouse driver: a visibility counter, the range the cursor is kept in and, per button,
// a press count with the position of the latest press.
#include <cstdint>

// The presses of one button since it was last asked about, and where the latest was.
struct MousePresses {
  unsigned count = 0;
  int x = 0;
  int y = 0;
};

// As at start: hidden, the cursor free over the whole screen, no press waiting. A cursor
// that was shown is taken off the screen.
void ResetMouse();
// Show and hide nest: the cursor is shown once every hide has had its show; a show too
// many banks nothing against the next hide.
void ShowMouseCursor();
void HideMouseCursor();
// The cursor range on each axis: each pair taken the right way round whichever way it
// comes, and kept on the screen.
void SetMouseRange(int x1, int x2, int y1, int y2);
// The presses of button (0 left, 1 right) since the last call for it, which forgets them;
// none for any other button. Never waits: the presses come as the events are delivered.
MousePresses TakePresses(int button);
// How many presses of button TakePresses would give now.
unsigned PressesWaiting(int button);
// A press reported by the backend; confined to the cursor range.
void MouseDriverPress(int button, int x, int y);
