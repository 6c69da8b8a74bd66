#pragma once
#include <string>

// The input pump: pulls events from the backend and hands presses to the mouse driver, keys
// to the keyboard buffer, a close request to the close flag and a dropped file to the drop
// slot. Before it waits it presents
// the screen if anything was drawn since the last present.

// Set once the window was closed or the script ran out; never cleared during a run.
bool CloseRequested();
void RequestClose();
// A file dropped onto the window waits here until the command loop takes it: the one
// dropped last, or empty when none is waiting.
std::string TakeDroppedFile();
// Pulls events until a left-button press, a dropped file, a close, or the backend's
// patience runs out.
void PumpForPress();
// Pulls events until a key is buffered or a close.
void PumpForKey();
