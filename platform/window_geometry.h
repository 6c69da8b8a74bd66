#pragma once
// Where the 640x480 screen sits in a window of any size, and which screen pixel a window
// pixel shows. Window and screen pixels both count from the top-left corner.

// The rectangle of the window that shows the screen; the rest is letterbox.
struct WindowViewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The largest whole factor by which the screen fits the desktop; at least 1.
int ChooseWindowScale(int desktopWidth, int desktopHeight);
// The screen scaled by the largest whole factor that fits, centred; a window smaller than
// the screen shows it shrunk to fit, the aspect kept.
WindowViewport FitScreenInWindow(int windowWidth, int windowHeight);
// The screen pixel under window pixel (wx, wy), confined to the mouse cursor's range
// x 0..629, y 0..469, so that a press in the letterbox lands on the nearest edge.
void WindowToScreen(const WindowViewport& viewport, int wx, int wy, int& x, int& y);
