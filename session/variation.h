#pragma once
#include <memory>

#include "model/board.h"
#include "session/command_loop.h"
#include "session/session.h"
#include "sgf/go_board.h"

// Everything one running variation owns. Levels live on the heap, so that the depth of
// nesting costs the call stack only a few small frames per level.
struct VariationBoard {
  PointGrid chain;
  PointGrid top;
  MarkList marks;
  RecordStore records;
  std::vector<MoveNumber> passes;
  MoveNumber moveNumber = 1;
  MoveNumber setupCounter = 0;
  std::int8_t clickedColumn = 0;
  std::int8_t clickedRow = 0;
  bool running = true;
};

// "Var": a board of its own built from the enclosing position (only read), without the stone
// on the last point, drawn and recorded. colour: the enclosing game's next move's colour.
std::unique_ptr<VariationBoard> OpenVariation(Session& session, const PointGrid& chain, const PointGrid& top,
                                              Colour colour, Level& level);
// A variation of an imported game: a board of its own holding start (the position of the node
// it branches from), every stone unlabeled, recorded. colour as above.
std::unique_ptr<VariationBoard> OpenVariationFrom(Session& session, const BoardPosition& start, Colour colour,
                                                  Level& level);
// The variation's last save, recorded as the end of its line.
void CloseVariation(Session& session, Level& level);
// Runs a variation until "Stop" inside it (or a close), then saves it.
void RunVariation(Session& session, const PointGrid& chain, const PointGrid& top, Colour colour);
