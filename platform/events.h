#pragma once
// The input pump: pulls events from the backend and hands presses to the mouse driver, keys
// to the keyboard buffer and a close request to the close flag. Before it waits it presents
// the screen if anything was drawn since the last present.

// Set once the window was closed or the script ran out; never cleared during a run.
bool CloseRequested();
void RequestClose();
// Pulls events until a left-button press, a close, or the backend's patience runs out.
void PumpForPress();
// Pulls events until a key is buffered or a close.
void PumpForKey();
// Empties the press counters, the key buffer and the close flag: for tests.
void ResetInput();
