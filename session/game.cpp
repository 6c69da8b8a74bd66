/*
 * Runs the main game: one loop polls for a command code, acts on it and repeats until the running
 * flag is cleared. The shared state is the global Game together with GameOptions, and the helpers
 * read and change it in place. A board click travels from the poll through the clicked point into
 * a placement, which may trigger an autosave. A reset has to come before the options dialog,
 * because it puts the options back to their defaults.
 */
#include "session/game.h"

#include "model/board_model.h"
#include "model/captures.h"
#include "session/variation.h"
#include "output/diagram_save.h"
#include "output/final_output.h"
#include "platform/events.h"
#include "view/options_dialog.h"
#include "view/panel.h"
#include "view/startup.h"
#include "texts/texts.h"

GameState Game;

void ResetGame() {
  // The order is the one the game state's table gives; the prompts come last.
  ResetBoard(Game.chain, Game.top, Game.marks, Game.records);
  // The running flag is left alone here, so "New" can reset the game from inside the loop without
  // ending it.
  Game.nextMove = 1;
  Game.setupCounter = 1;
  Game.baseMove = 1;
  Game.baseColour = Black;
  Game.entryMode = GameMoves;
  Game.lastColumn = 0;
  Game.lastRow = 0;
  const Options defaults;
  GameOptions.epsOutput = defaults.epsOutput;
  GameOptions.printableEps = defaults.printableEps;
  GameOptions.numberWrapping = defaults.numberWrapping;
  GameOptions.withComments = defaults.withComments;
  GameOptions.separateFiles = defaults.separateFiles;
  GameOptions.conversionAfterSave = defaults.conversionAfterSave;
  GameOptions.autosaveOn = defaults.autosaveOn;
  GameOptions.baseName = defaults.baseName;
  Game.mainDiagramCount = 0;
  Game.variationDiagramCount = 0;
  GameOptions.gridmax = defaults.gridmax;
  GameOptions.size9 = defaults.size9;
  GameOptions.size13 = defaults.size13;
  GameOptions.size19 = defaults.size19;
  GameOptions.autosaveInterval = defaults.autosaveInterval;
  FillPromptTexts(PromptTexts);
}

// Only the parity of the distance from the base move counts: with base move 1 and Black, move 4 is
// 3 away, odd, so White. For n below the base the 16-bit difference wraps by 65536, an even
// number, which keeps the parity right.
Colour ColourOfMove(std::uint16_t n) {
  const std::uint16_t sinceBase = static_cast<std::uint16_t>(n - Game.baseMove);
  if (sinceBase % 2 == 0) return Game.baseColour;
  return Game.baseColour == Black ? White : Black;
}

void MainLineSave() {
  SaveDiagram(Game.chain, Game.top, Game.marks, false, Game.variationDiagramCount, Game.mainDiagramCount);
}

void ToggleEntryMode(std::uint8_t setupMode) {
  if (Game.entryMode == setupMode) {
    Game.entryMode = GameMoves;
    ShowPrompt(PromptTexts[5]);
  } else {
    Game.entryMode = setupMode;
    ShowPrompt(PromptTexts[setupMode == BlackSetup ? 6 : 8]);
  }
}

// True means a numbered move was made. A setup stone gives false although it was placed, so the
// caller neither autosaves nor shows a new move number for it.
bool PlaceByEntryMode(RecordStore& records, PointGrid& chain, PointGrid& top, std::uint16_t& moveNumber,
                      Colour moveColour, std::uint16_t& setupCounter, int column, int row) {
  if (Game.entryMode == GameMoves) {
    if (!PointIsFree(top, column, row)) return false;
    PlaceStone(records, chain, top, moveNumber, moveColour, 0, column, row);
    CheckCaptures(top, column, row);
    ++moveNumber;
    return true;
  }
  const Colour colour = Game.entryMode == BlackSetup ? Black : White;
  PlaceStone(records, chain, top, setupCounter, colour, 1, column, row);
  CheckCaptures(top, column, row);
  ++setupCounter;
  return false;
}

namespace {

// Must be asked after the move number has gone up: with an interval of 10, move 10 leaves nextMove
// at 11, and 11 % 10 is 1.
bool AutosaveDue() {
  // Unsigned 16-bit arithmetic: with an interval of 1 the remainder is never 1. An interval
  // of 0 would divide by zero; it only ever comes with autosave off.
  const std::uint16_t interval = GameOptions.autosaveInterval;
  return GameOptions.autosaveOn && interval != 0 && Game.nextMove % interval == 1;
}

void PlayBoardClick() {
  if (!PlaceByEntryMode(Game.records, Game.chain, Game.top, Game.nextMove, ColourOfMove(Game.nextMove),
                        Game.setupCounter, Game.clickedColumn, Game.clickedRow)) {
    return;
  }
  if (AutosaveDue()) MainLineSave();
  ShowNextMove(Game.nextMove);
}

void Stop() {
  Game.running = false;
  // The save comes first so that AssembleOutput gets the diagram counts as they stand after the
  // last diagram.
  MainLineSave();
  AssembleOutput(Game.variationDiagramCount, Game.mainDiagramCount, GameOptions.epsOutput,
                 GameOptions.printableEps, GameOptions.withComments, GameOptions.separateFiles,
                 GameOptions.baseName);
  EndScreen();
}

}  // namespace

void DoMainCommand(CommandCode code) {
  switch (code) {
    case BlackCode:
      ToggleEntryMode(BlackSetup);
      break;
    case OopsCode:
      TakeBack(Game.chain, Game.top, Game.nextMove, Game.lastColumn, Game.lastRow);
      break;
    case MoveCode:
      MoveStone(Game.records, Game.chain, Game.top);
      break;
    case NewCode:
      ResetGame();
      RunOptionsDialog(GameOptions);
      DrawScreen(Game.top, Game.marks, Game.marks.count, GameOptions.numberWrapping);
      break;
    case StopCode:
      Stop();
      break;
    case WhiteCode:
      ToggleEntryMode(WhiteSetup);
      break;
    case ConvCode:
      // The save must precede CarryOver, which works on the same grids and marks that the diagram
      // is drawn from.
      MainLineSave();
      CarryOver(Game.chain, Game.top, Game.marks);
      break;
    case LabelCode:
      AddLabel(Game.top, Game.marks);
      break;
    case VarCode:
      // The variation starts with the colour due next on the main line; its loop uses the screen
      // too, so the main board and prompt are drawn again afterwards.
      RunVariation(Game.chain, Game.top, ColourOfMove(Game.nextMove));
      DrawScreen(Game.top, Game.marks, Game.marks.count, GameOptions.numberWrapping);
      ShowNextMove(Game.nextMove);
      break;
    case SaveCode:
      MainLineSave();
      break;
    case BoardClickCode:
      PlayBoardClick();
      break;
    default:
      break;
  }
}

int RunProgram() {
  StartScreen();
  ResetGame();
  RunOptionsDialog(GameOptions);
  ShowFirstScreen();
  Game.running = true;
  while (Game.running) {
    // Set afresh on each pass, so an earlier command is not repeated when the poll finds nothing.
    CommandCode code = NoCommand;
    PollCommand(code, Game.clickedColumn, Game.clickedRow, Game.lastColumn, Game.lastRow);
    // A closed window, or a script that has run out, ends the game as "Stop" does.
    if (code == NoCommand && CloseRequested()) code = StopCode;
    DoMainCommand(code);
  }
  return 0;
}
