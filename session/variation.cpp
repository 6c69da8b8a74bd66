#include "session/variation.h"

#include <memory>
#include <new>

#include "model/board_model.h"
#include "session/game.h"
#include "output/diagram_save.h"
#include "platform/events.h"
#include "platform/fatal.h"
#include "view/board_view.h"
#include "view/command_input.h"
#include "view/panel.h"
#include "texts/texts.h"

namespace {

// Everything one running variation owns. Levels live on the heap, so that the depth of
// nesting costs the call stack only a few small frames per level.
struct VariationLevel {
  PointGrid chain;
  PointGrid top;
  MarkList marks;
  RecordStore records;
  std::uint16_t moveNumber = 1;
  std::uint16_t setupCounter = 0;
  std::int8_t clickedColumn = 0;
  std::int8_t clickedRow = 0;
  Colour given = Black;
  bool running = true;
};

std::unique_ptr<VariationLevel> NewLevel() {
  try {
    return std::make_unique<VariationLevel>();
  } catch (const std::bad_alloc&) {
    FatalOutOfMemory();
  }
}

// Odd moves of a variation get the opposite of the given colour: the first move has the
// colour of the move it replaces.
Colour ColourOfVariationMove(const VariationLevel& level, std::uint16_t k) {
  if (k % 2 == 0) return level.given;
  return level.given == Black ? White : Black;
}

void VariationSave(VariationLevel& level) {
  SaveDiagram(level.chain, level.top, level.marks, true, Game.variationDiagramCount, Game.mainDiagramCount);
}

// Every stone on the enclosing board becomes an unlabeled stone of the variation, numbered
// by the setup counter in column-then-row order; captured stones stay out.
void CarryIn(VariationLevel& level, const PointGrid& chain, const PointGrid& top) {
  const int g = GameOptions.gridmax;
  for (int column = -g; column <= g; ++column) {
    for (int row = -g; row <= g; ++row) {
      const StoneRecord* stone = top(column, row);
      if (chain(column, row) == nullptr || stone == nullptr || stone->captured != 0) continue;
      StoneRecord& record = NewStoneRecord(level.records);
      record.number = level.setupCounter;
      record.colour = stone->colour;
      record.unlabeled = 1;
      level.chain(column, row) = &record;
      level.top(column, row) = &record;
      ++level.setupCounter;
    }
  }
}

// No autosave inside a variation.
void PlayBoardClick(VariationLevel& level) {
  if (PlaceByEntryMode(level.records, level.chain, level.top, level.moveNumber,
                       ColourOfVariationMove(level, level.moveNumber), level.setupCounter, level.clickedColumn,
                       level.clickedRow)) {
    ShowNextMove(level.moveNumber);
  }
}

void DoVariationCommand(VariationLevel& level, CommandCode code) {
  switch (code) {
    case BlackCode:
      ToggleEntryMode(BlackSetup);
      break;
    case OopsCode:
      TakeBack(level.chain, level.top, level.moveNumber, Game.lastColumn, Game.lastRow);
      break;
    case MoveCode:
      MoveStone(level.records, level.chain, level.top);
      break;
    case NewCode:
      ShowPrompt(PromptTexts[7]);
      break;
    case StopCode:
      level.running = false;
      break;
    case WhiteCode:
      ToggleEntryMode(WhiteSetup);
      break;
    case ConvCode:
      VariationSave(level);
      CarryOver(level.chain, level.top, level.marks);
      break;
    case LabelCode:
      AddLabel(level.top, level.marks);
      break;
    case VarCode:
      RunVariation(level.chain, level.top, ColourOfVariationMove(level, level.moveNumber));
      DrawBoard(level.top, level.marks, level.marks.count, GameOptions.numberWrapping);
      break;
    case SaveCode:
      VariationSave(level);
      break;
    case BoardClickCode:
      PlayBoardClick(level);
      break;
    default:
      break;
  }
}

}  // namespace

void RunVariation(const PointGrid& chain, const PointGrid& top, Colour colour) {
  std::unique_ptr<VariationLevel> level = NewLevel();
  level->given = colour;
  CarryIn(*level, chain, top);
  // The carried-in stone on the last point gives way to the variation's first move.
  TakeBack(level->chain, level->top, level->moveNumber, Game.lastColumn, Game.lastRow);
  DrawBoard(level->top, level->marks, 0, GameOptions.numberWrapping);
  while (level->running) {
    CommandCode code = NoCommand;
    PollCommand(code, level->clickedColumn, level->clickedRow, Game.lastColumn, Game.lastRow);
    // A close ends this variation as its "Stop" would; each enclosing loop then does the same.
    if (code == NoCommand && CloseRequested()) code = StopCode;
    DoVariationCommand(*level, code);
  }
  VariationSave(*level);
}
