#include "model/board_model.h"

#include <new>

#include "model/options.h"
#include "platform/fatal.h"
#include "platform/keyboard.h"
#include "view/board_view.h"
#include "view/mouse.h"
#include "view/panel.h"
#include "texts/texts.h"

namespace {

// Unlinks the last record of the point's chain; the record is referred to by nothing after.
// Precondition: the chain is not empty.
void UnlinkLast(PointGrid& chain, PointGrid& top, int column, int row) {
  StoneRecord* first = chain(column, row);
  if (first->next == nullptr) {
    chain(column, row) = nullptr;
  } else {
    StoneRecord* before = first;
    while (before->next->next != nullptr) before = before->next;
    before->next = nullptr;
  }
  top(column, row) = LastOfChain(chain, column, row);
}

// A click on the top four pixel rows gives row -10, which lies in no grid: wait past it.
bool WaitGridClick(std::int8_t& column, std::int8_t& row) {
  do {
    if (!WaitBoardClick(column, row)) return false;
  } while (!PointGrid::Holds(column, row));
  return true;
}

}  // namespace

StoneRecord& NewStoneRecord(RecordStore& store) {
  try {
    return store.records.emplace_back();
  } catch (const std::bad_alloc&) {
    FatalOutOfMemory();
  }
}

bool PointIsFree(const PointGrid& top, int column, int row) {
  const StoneRecord* record = top(column, row);
  return record == nullptr || record->captured != 0;
}

void ResetBoard(PointGrid& chain, PointGrid& top, MarkList& marks, RecordStore& store) {
  chain = PointGrid{};
  top = PointGrid{};
  marks.count = 0;
  store.records.clear();
}

StoneRecord* LastOfChain(const PointGrid& grid, int column, int row) {
  StoneRecord* record = grid(column, row);
  if (record == nullptr) return nullptr;
  while (record->next != nullptr) record = record->next;
  return record;
}

void PlaceStone(RecordStore& store, PointGrid& chain, PointGrid& top, std::uint16_t number,
                Colour colour, std::uint8_t unlabeled, int column, int row) {
  if (PointGrid::Holds(column, row)) {
    StoneRecord& record = NewStoneRecord(store);
    record.number = number;
    record.colour = colour;
    record.unlabeled = unlabeled;
    if (chain(column, row) == nullptr) {
      chain(column, row) = &record;
    } else {
      LastOfChain(chain, column, row)->next = &record;
    }
    top(column, row) = &record;
  }
  DrawStone(number, colour, unlabeled, column, row, GameOptions.numberWrapping);
}

void TakeBack(PointGrid& chain, PointGrid& top, std::uint16_t& moveCounter, int column, int row) {
  if (!PointGrid::Holds(column, row) || top(column, row) == nullptr) return;
  ErasePoint(column, row);
  const StoneRecord* removed = top(column, row);
  const bool numbered = removed->unlabeled == 0;
  UnlinkLast(chain, top, column, row);
  if (numbered) --moveCounter;
}

bool MoveStoneBetween(RecordStore& store, PointGrid& chain, PointGrid& top, int fromColumn,
                      int fromRow, int toColumn, int toRow) {
  if (!PointGrid::Holds(fromColumn, fromRow) || !PointGrid::Holds(toColumn, toRow)) return false;
  // A free point has no stone to move; a captured record there must not come back to life.
  if (PointIsFree(top, fromColumn, fromRow)) return false;
  // Onto its own point: the stone stays, and erasing the point would hide it.
  if (fromColumn == toColumn && fromRow == toRow) return false;
  const StoneRecord moving = *top(fromColumn, fromRow);
  PlaceStone(store, chain, top, moving.number, moving.colour, moving.unlabeled, toColumn, toRow);
  UnlinkLast(chain, top, fromColumn, fromRow);
  ErasePoint(fromColumn, fromRow);
  return true;
}

void MoveStone(RecordStore& store, PointGrid& chain, PointGrid& top) {
  ClearPromptBox();
  ShowPrompt(PromptTexts[3]);
  std::int8_t fromColumn = 0;
  std::int8_t fromRow = 0;
  if (!WaitGridClick(fromColumn, fromRow)) return;
  ShowPrompt(PromptTexts[4]);
  std::int8_t toColumn = 0;
  std::int8_t toRow = 0;
  if (!WaitGridClick(toColumn, toRow)) return;
  MoveStoneBetween(store, chain, top, fromColumn, fromRow, toColumn, toRow);
}

bool AppendMark(const PointGrid& top, MarkList& marks, int column, int row, std::uint8_t character) {
  if (marks.count >= MarkCapacity || !PointGrid::Holds(column, row)) return false;
  const std::uint8_t index = marks.count;
  marks.entries[index] = MarkEntry{static_cast<std::int8_t>(column), static_cast<std::int8_t>(row), character};
  DrawMark(index, top, marks);
  marks.count = static_cast<std::uint8_t>(index + 1);
  return true;
}

void AddLabel(const PointGrid& top, MarkList& marks) {
  ShowPrompt(PromptTexts[1]);
  HideCursor();
  std::uint8_t key = 0;
  const bool haveKey = ReadKey(key);
  if (haveKey) {
    ShowPrompt(std::string(1, static_cast<char>(key)));
    ShowPrompt(PromptTexts[2]);
  }
  ShowCursor();
  if (!haveKey) return;
  std::int8_t column = 0;
  std::int8_t row = 0;
  if (!WaitGridClick(column, row)) return;
  // A 22nd entry is refused only now, so that its key and click are not taken as commands.
  AppendMark(top, marks, column, row, key);
}

void CarryOver(PointGrid& chain, PointGrid& top, MarkList& marks) {
  const int g = GameOptions.gridmax;
  for (int column = -g; column <= g; ++column) {
    for (int row = -g; row <= g; ++row) {
      StoneRecord* record = top(column, row);
      if (record == nullptr || record->captured != 0) {
        chain(column, row) = nullptr;
        top(column, row) = nullptr;
      } else {
        // The stone is the last of its chain, so it becomes a chain of one.
        record->unlabeled = 1;
        chain(column, row) = record;
      }
    }
  }
  marks.count = 0;
  DrawBoard(top, marks, 0, GameOptions.numberWrapping);
}
