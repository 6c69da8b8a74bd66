#pragma once
// What tests and benchmarks look at and start afresh in the emulated devices, which the
// program itself never needs: a pixel of the screen, whether the graphics are up, the
// mouse's visibility counter, and the devices back to their state before a run.
#include <cstdint>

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
// Looks for a board click, as the command loop does while a "Move" or a "Label" waits for
// its point, until one is taken (true, with its point) or the window closed (false).
bool WaitBoardClick(std::int8_t& column, std::int8_t& row);

struct Options;
struct ScreenState;
// The options dialog drawn and looked at, as the command loop looks, until its "OK" (or a
// close).
void RunOptionsDialog(ScreenState& screen, Options& options);
