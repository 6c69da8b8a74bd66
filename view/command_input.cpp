#include "view/command_input.h"

#include "view/mouse.h"
#include "view/panel_buttons.h"
#include "view/screen_state.h"

namespace {

// A band of 10 pixels around the outermost lines of the board in use.
bool InBoardArea(ScreenState& screen, int x, int y) {
  const int g = screen.gridmax;
  return 390 - 25 * g < x && x < 410 + 25 * g && 230 - 25 * g < y && y < 250 + 25 * g;
}

}  // namespace

void PollCommand(ScreenState& screen, CommandCode& code, std::int8_t& column, std::int8_t& row, std::int8_t& lastColumn,
                 std::int8_t& lastRow) {
  code = NoCommand;
  MouseRegisters block;
  block.ax = 5;
  block.bx = 0;
  MouseCall(block);
  if (block.bx == 0) return;
  const int x = block.cx;
  const int y = block.dx;
  for (const PanelButton& button : PanelButtons) {
    if (button.Hit(x, y)) code = button.command;
  }
  if (InBoardArea(screen, x, y)) {
    PixelToPoint(block.cx, block.dx, column, row);
    code = BoardClickCode;
    lastColumn = column;
    lastRow = row;
  }
}
