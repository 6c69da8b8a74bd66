#pragma once
// The control panel: buttons, check boxes, the prompt box and the next-move field.
#include "view/screen_state.h"
#include <cstdint>
#include <string>

#include "model/board.h"

void DrawButton(ScreenState& screen, int left, int top, int right, int bottom, const std::string& caption);
void DrawCheckBox(ScreenState& screen, int left, int top, int right, int bottom, bool crossed);
// Adds the text at the bottom of the prompt box in lines of at most 19 characters.
void ShowPrompt(ScreenState& screen, const std::string& text);
void ClearPromptBox(ScreenState& screen);
void DrawScreen(ScreenState& screen, const PointGrid& grid, const MarkList& marks, MarkCount count, bool wrap);
void ShowNextMove(ScreenState& screen, MoveNumber number);
