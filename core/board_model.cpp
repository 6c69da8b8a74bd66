/*
 * Clears a board in one call: both grids return to their default values and the store's records
 * are dropped. For the marks only the count goes to 0.
 */
#include "core/board_model.h"

// Placeholder until the board model lands.
void ResetBoard(PointGrid& chain, PointGrid& top, MarkList& marks, RecordStore& store) {
  chain = PointGrid{};
  top = PointGrid{};
  marks.count = 0;
  store.records.clear();
}
StoneRecord* LastOfChain(const PointGrid&, int, int) { return nullptr; }
void PlaceStone(RecordStore&, PointGrid&, PointGrid&, std::uint16_t, Colour, std::uint8_t, int, int) {}
void TakeBack(PointGrid&, PointGrid&, std::uint16_t&, int, int) {}
void MoveStone(RecordStore&, PointGrid&, PointGrid&) {}
void AddLabel(const PointGrid&, MarkList&) {}
void CarryOver(PointGrid&, PointGrid&, MarkList&) {}
