#pragma once
// Stone edits. Every operation is handed the grids it works on, so the main game and every
// variation share them. Points outside -9..+9 never index a grid.
#include <cstdint>

#include "model/board.h"

// Both grids empty, the mark count 0, every record of the store dropped.
void ResetBoard(PointGrid& chain, PointGrid& top, MarkList& marks, RecordStore& store);
StoneRecord* LastOfChain(const PointGrid& grid, int column, int row);
// Free: no record on the point, or a captured one. Precondition: PointGrid::Holds.
bool PointIsFree(const PointGrid& top, int column, int row);
// A fresh record owned by store (captured, visited 0, next none); out of memory ends the
// program.
StoneRecord& NewStoneRecord(RecordStore& store);
// Links a new record (made in store) at the end of the point's chain and draws the stone.
void PlaceStone(RecordStore& store, PointGrid& chain, PointGrid& top, std::uint16_t number,
                Colour colour, std::uint8_t unlabeled, int column, int row);
// Removes the last stone of the chain at (column, row); a numbered stone lowers moveCounter.
void TakeBack(PointGrid& chain, PointGrid& top, std::uint16_t& moveCounter, int column, int row);
// Asks for two board points and moves the stone. Dropped when the window closes meanwhile
// or the first point is free; a click on row -10 (outside every grid) is waited past.
void MoveStone(RecordStore& store, PointGrid& chain, PointGrid& top);
// The move itself, once both points are known: false (nothing changed) when the source is
// free or either point lies outside -9..+9. Moving a stone onto its own point changes nothing.
bool MoveStoneBetween(RecordStore& store, PointGrid& chain, PointGrid& top, int fromColumn,
                      int fromRow, int toColumn, int toRow);
// Asks for a key and a point and appends a label or mark. Dropped on close or a full list.
void AddLabel(const PointGrid& top, MarkList& marks);
// Stores and draws one entry: false (nothing changed) when the list is full or the point lies
// outside -9..+9.
bool AppendMark(const PointGrid& top, MarkList& marks, int column, int row, std::uint8_t character);
// The position becomes the opening position of a new diagram; redraws the board.
void CarryOver(PointGrid& chain, PointGrid& top, MarkList& marks);
