#pragma once
// State the screen interface owns for the whole run.
#include <array>
#include <cstdint>
#include <string>

#include "model/board.h"

// Colour roles: palette indices fixed by StartScreen.
extern std::uint8_t GridColour;
extern std::uint8_t BoardColour;
extern std::uint8_t TextColour;
extern std::uint8_t WhiteStoneColour;
extern std::uint8_t BlackStoneColour;
extern std::uint8_t LightEdgeColour;
extern std::uint8_t DarkEdgeColour;
extern std::uint8_t FaceColour;

// The screen's own copy of gridmax, set when the options dialog closes.
extern std::int8_t ScreenGridmax;

// Prompt box lines 0..15 oldest to newer, 16 the newest.
extern std::array<std::string, 17> PromptLines;

// An empty grid and mark list of the screen's own, for the first screen.
extern PointGrid ScreenGrid;
extern MarkList ScreenMarks;
