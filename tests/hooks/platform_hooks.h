#pragma once
// What tests and benchmarks look at and start afresh in the emulated devices, which the
// program itself never needs: a pixel of the screen, whether the graphics are up, the
// mouse's visibility counter, and the devices back to their state before a run.
#include <cstdint>

#include "platform/mouse_driver.h"

std::uint8_t GetPixel(int x, int y);
bool GraphicsActive();
// Back to the state before InitGraph; the screen's generation moves on, so that a backend
// presents it again.
void ResetGraphics();
// The visibility counter: 0 shown, negative hidden.
int MouseVisibility();
void ResetMouseDriver();
void ResetKeyboard();
// Empties the press counters, the key buffer, the drop slot and the close flag, and
// forgets what was presented.
void ResetInput();
// The pumps of a program that pulls its input, as tests drive pieces of it: the current
// backend's events delivered until a left press, a drop, a close or the end of the backend's
// patience; until a key is buffered or a close. Neither asks once the window was closed.
void PumpForPress();
void PumpForKey();
// The presses of a button as a pulling program asks for them: for the left button, input is
// pumped first when none is there.
MousePresses WaitForPresses(int button);
// A key, input pumped first when none is buffered.
bool WaitKey(std::uint8_t& key);
// Looks for a board click, as the command loop does while a "Move" or a "Label" waits for
// its point, until one is taken (true, with its point) or the window closed (false).
bool WaitBoardClick(std::int8_t& column, std::int8_t& row);

struct Options;
struct ScreenState;
// The options dialog drawn and looked at, as the command loop looks, until its "OK" (or a
// close).
void RunOptionsDialog(ScreenState& screen, Options& options);

struct Session;
// One pass of the command loop, input pumped first when it waits for some.
void StepWithInput(Session& session);
// Passes of the command loop until the level in force at the call has stopped: the main
// line's "Stop", or that variation's.
void RunCommandLoop(Session& session);
