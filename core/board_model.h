#pragma once
// Stone edits. Every operation is handed the grids it works on, so the main game and every
// variation share them. Points outside -9..+9 never index a grid.
#include <cstdint>

#include "core/board_types.h"

// Both grids empty, the mark count 0, every record of the store dropped.
void ResetBoard(PointGrid& chain, PointGrid& top, MarkList& marks, RecordStore& store);
StoneRecord* LastOfChain(const PointGrid& grid, int column, int row);
// Links a new record (made in store) at the end of the point's chain and draws the stone.
void PlaceStone(RecordStore& store, PointGrid& chain, PointGrid& top, std::uint16_t number,
                Colour colour, std::uint8_t unlabeled, int column, int row);
// Removes the last stone of the chain at (column, row); a numbered stone lowers moveCounter.
void TakeBack(PointGrid& chain, PointGrid& top, std::uint16_t& moveCounter, int column, int row);
// Asks for two board points and moves the stone. Dropped when the window closes meanwhile.
void MoveStone(RecordStore& store, PointGrid& chain, PointGrid& top);
// Asks for a key and a point and appends a label or mark. Dropped on close or a full list.
void AddLabel(const PointGrid& top, MarkList& marks);
// The position becomes the opening position of a new diagram; redraws the board.
void CarryOver(PointGrid& chain, PointGrid& top, MarkList& marks);
