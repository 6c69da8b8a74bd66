#include "screen/board_view.h"

// Placeholder until the board view lands.
std::array<std::vector<std::uint8_t>, BlankPointKinds> BlankPointImages;

void DrawBoard(const PointGrid&, const MarkList&, std::uint8_t, bool) {}
void DrawStone(std::uint16_t, Colour, std::uint8_t, int, int, bool) {}
void DrawMark(std::uint8_t, const PointGrid&, const MarkList&) {}
void ErasePoint(int, int) {}
void SaveBlankPoint(int, int, std::vector<std::uint8_t>&) {}
