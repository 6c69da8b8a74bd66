#include "view/command_input.h"

#include "view/mouse.h"
#include "view/screen_state.h"

namespace {

// The five button rows, top to bottom, each an inclusive range of y.
constexpr int RowTops[5] = {200, 250, 300, 350, 400};
constexpr int RowHeight = 25;

CommandCode ButtonRow(int y, CommandCode first) {
  for (int i = 0; i < 5; ++i) {
    if (y >= RowTops[i] && y <= RowTops[i] + RowHeight) return static_cast<CommandCode>(first + i);
  }
  return NoCommand;
}

// A band of 10 pixels around the outermost lines of the board in use.
bool InBoardArea(int x, int y) {
  const int g = ScreenGridmax;
  return 390 - 25 * g < x && x < 410 + 25 * g && 230 - 25 * g < y && y < 250 + 25 * g;
}

}  // namespace

void PollCommand(CommandCode& code, std::int8_t& column, std::int8_t& row, std::int8_t& lastColumn,
                 std::int8_t& lastRow) {
  code = NoCommand;
  MouseRegisters block;
  block.ax = 5;
  block.bx = 0;
  MouseCall(block);
  if (block.bx == 0) return;
  const int x = block.cx;
  const int y = block.dx;
  if (25 < x && x < 75) code = ButtonRow(y, 0);
  if (100 < x && x < 150) code = ButtonRow(y, 5);
  if (InBoardArea(x, y)) {
    PixelToPoint(block.cx, block.dx, column, row);
    code = BoardClickCode;
    lastColumn = column;
    lastRow = row;
  }
}
