#pragma once
// The questions a command asks on the screen before it edits the board: the prompts, then
// the key and the clicks that answer them. False when the window closed meanwhile; the
// command is then dropped.
#include <cstdint>

#include "model/board.h"
#include "view/screen_state.h"

// "Move which stone?", a board point, "Whereto?", a board point.
bool AskStoneMove(ScreenState& screen, Point& from, Point& to);
// The label prompt, a key (echoed), "Place label", a board point.
bool AskLabel(ScreenState& screen, std::uint8_t& key, Point& at);
