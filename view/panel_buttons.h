#pragma once
// The panel's buttons: one table serves both their drawing and the hit test of a press.
#include <array>
#include <cstddef>

#include "texts/texts.h"
#include "view/command_input.h"

struct PanelButton {
  // Screen pixels. A press hits a button strictly inside its left and right edges and on or
  // between its top and bottom rows.
  int left, top, right, bottom;
  std::size_t caption;  // a Caption:: entry
  CommandCode command;

  constexpr bool Hit(int x, int y) const { return left < x && x < right && top <= y && y <= bottom; }
};

// In the order the panel draws them: two columns of five, the left one giving command codes
// 0..4 from the top, the right one 5..9.
inline constexpr std::array<PanelButton, 10> PanelButtons{{
    {25, 400, 75, 425, Caption::Stop, StopCode},
    {100, 400, 150, 425, Caption::Save, SaveCode},
    {25, 200, 75, 225, Caption::Black, BlackCode},
    {100, 200, 150, 225, Caption::White, WhiteCode},
    {25, 250, 75, 275, Caption::Oops, OopsCode},
    {100, 250, 150, 275, Caption::Conv, ConvCode},
    {25, 300, 75, 325, Caption::Move, MoveCode},
    {25, 350, 75, 375, Caption::New, NewCode},
    {100, 300, 150, 325, Caption::Label, LabelCode},
    {100, 350, 150, 375, Caption::Var, VarCode},
}};
