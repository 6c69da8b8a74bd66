#include "view/board_prompts.h"

#include <string>

#include "platform/keyboard.h"
#include "texts/texts.h"
#include "view/mouse.h"
#include "view/panel.h"

namespace {

// Only a point of the board in use is taken: on a 9x9 or 13x13 board, the clicks beyond it
// (and a click on the top four pixel rows, which gives row -10) are waited past. A mark or
// a moved stone there would lie outside the diagram.
bool OnBoardInUse(const ScreenState& screen, const Point& point) {
  const int g = screen.gridmax;
  return PointGrid::Holds(point.column, point.row) && -g <= point.column && point.column <= g && -g <= point.row &&
         point.row <= g;
}

bool WaitGridClick(const ScreenState& screen, Point& point) {
  do {
    if (!WaitBoardClick(point.column, point.row)) return false;
  } while (!OnBoardInUse(screen, point));
  return true;
}

}  // namespace

bool AskStoneMove(ScreenState& screen, Point& from, Point& to) {
  ClearPromptBox(screen);
  ShowPrompt(screen, PromptTexts[Prompt::MoveWhichStone]);
  if (!WaitGridClick(screen, from)) return false;
  ShowPrompt(screen, PromptTexts[Prompt::Whereto]);
  return WaitGridClick(screen, to);
}

bool AskLabel(ScreenState& screen, std::uint8_t& key, Point& at) {
  ShowPrompt(screen, PromptTexts[Prompt::EnterLabel]);
  HideCursor();
  const bool haveKey = ReadKey(key);
  if (haveKey) {
    ShowPrompt(screen, std::string(1, static_cast<char>(key)));
    ShowPrompt(screen, PromptTexts[Prompt::PlaceLabel]);
  }
  ShowCursor();
  if (!haveKey) return false;
  return WaitGridClick(screen, at);
}
