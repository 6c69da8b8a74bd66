#pragma once
#include <cstdint>

using CommandCode = std::uint8_t;
constexpr CommandCode BoardClickCode = 10;
constexpr CommandCode NoCommand = 255;

// Looks at the mouse once: 0..9 a panel button, 10 a board click (clicked and last point
// written), 255 nothing. Never waits beyond the mouse driver's query, never draws.
void PollCommand(CommandCode& code, std::int8_t& column, std::int8_t& row, std::int8_t& lastColumn,
                 std::int8_t& lastRow);
