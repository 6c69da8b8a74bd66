#pragma once
// Drawing the board. Reads the model, never changes it. Hides the cursor while drawing.
#include <array>
#include <cstdint>
#include <vector>

#include "model/board.h"
#include "view/screen_state.h"


void DrawBoard(ScreenState& screen, const PointGrid& grid, const MarkList& marks, MarkCount count, bool wrap);
void DrawStone(ScreenState& screen, MoveNumber number, Colour colour, std::uint8_t unlabeled, int column, int row,
               bool wrap);
// A mark needing a stone on a point without a record is drawn as on a white stone.
void DrawMark(ScreenState& screen, MarkCount index, const PointGrid& grid, const MarkList& marks);
void ErasePoint(ScreenState& screen, int column, int row);
// Brings the screen up to date with one edit: replays its steps in order. top and marks are
// the board after the edit.
void ShowChange(ScreenState& screen, const BoardChange& change, const PointGrid& top, const MarkList& marks, bool wrap);
// The caller hides the cursor first.
void SaveBlankPoint(int column, int row, std::vector<std::uint8_t>& slot);
