/*
 * Defines namespace-scope colours starting at 0, a gridmax of 9 and 17 empty prompt lines, apart
 * from ScreenState's members.
 */
#include "view/screen_state.h"

std::uint8_t GridColour = 0;
std::uint8_t BoardColour = 0;
std::uint8_t TextColour = 0;
std::uint8_t WhiteStoneColour = 0;
std::uint8_t BlackStoneColour = 0;
std::uint8_t LightEdgeColour = 0;
std::uint8_t DarkEdgeColour = 0;
std::uint8_t FaceColour = 0;
std::int8_t ScreenGridmax = 9;
std::array<std::string, 17> PromptLines;
PointGrid ScreenGrid;
MarkList ScreenMarks;
