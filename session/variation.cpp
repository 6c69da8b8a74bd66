#include "session/variation.h"

#include <memory>

#include "model/board_model.h"
#include "session/command_loop.h"
#include "view/board_view.h"

namespace {

// Everything one running variation owns. Levels live on the heap, so that the depth of
// nesting costs the call stack only a few small frames per level.
struct VariationBoard {
  PointGrid chain;
  PointGrid top;
  MarkList marks;
  RecordStore records;
  std::uint16_t moveNumber = 1;
  std::uint16_t setupCounter = 0;
  std::int8_t clickedColumn = 0;
  std::int8_t clickedRow = 0;
  bool running = true;
};

// Every stone on the enclosing board becomes an unlabeled stone of the variation, numbered
// by the setup counter in column-then-row order; captured stones stay out.
void CarryIn(VariationBoard& board, int gridmax, const PointGrid& chain, const PointGrid& top) {
  for (int column = -gridmax; column <= gridmax; ++column) {
    for (int row = -gridmax; row <= gridmax; ++row) {
      const StoneRecord* stone = top(column, row);
      if (chain(column, row) == nullptr || stone == nullptr || stone->captured != 0) continue;
      StoneRecord& record = NewStoneRecord(board.records);
      record.number = board.setupCounter;
      record.colour = stone->colour;
      record.unlabeled = 1;
      board.chain(column, row) = &record;
      board.top(column, row) = &record;
      ++board.setupCounter;
    }
  }
}

Level LevelOf(VariationBoard& board, Colour given) {
  Level level;
  level.kind = Level::Kind::Variation;
  level.chain = &board.chain;
  level.top = &board.top;
  level.marks = &board.marks;
  level.records = &board.records;
  level.moveNumber = &board.moveNumber;
  level.setupCounter = &board.setupCounter;
  level.clickedColumn = &board.clickedColumn;
  level.clickedRow = &board.clickedRow;
  level.running = &board.running;
  level.given = given;
  return level;
}

}  // namespace

void RunVariation(Session& session, const PointGrid& chain, const PointGrid& top, Colour colour) {
  const auto board = std::make_unique<VariationBoard>();
  Level level = LevelOf(*board, colour);
  const bool wrap = session.options.numberWrapping;
  CarryIn(*board, session.options.gridmax, chain, top);
  // The carried-in stone on the last point gives way to the variation's first move.
  ShowChange(session.screen,
             TakeBack(board->chain, board->top, board->moveNumber, session.game.lastColumn, session.game.lastRow),
             board->top, board->marks, wrap);
  DrawBoard(session.screen, board->top, board->marks, 0, wrap);
  RunCommandLoop(session, level);
  SaveLevel(session, level);
}
