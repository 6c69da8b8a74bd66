#include "view/board_prompts.h"

#include <string>

#include "platform/keyboard.h"
#include "texts/texts.h"
#include "view/mouse.h"
#include "view/panel.h"

namespace {

// A click on the top four pixel rows gives row -10, which lies in no grid: wait past it.
bool WaitGridClick(Point& point) {
  do {
    if (!WaitBoardClick(point.column, point.row)) return false;
  } while (!PointGrid::Holds(point.column, point.row));
  return true;
}

}  // namespace

bool AskStoneMove(ScreenState& screen, Point& from, Point& to) {
  ClearPromptBox(screen);
  ShowPrompt(screen, PromptTexts[Prompt::MoveWhichStone]);
  if (!WaitGridClick(from)) return false;
  ShowPrompt(screen, PromptTexts[Prompt::Whereto]);
  return WaitGridClick(to);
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
  return WaitGridClick(at);
}
