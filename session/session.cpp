#include "session/session.h"

#include <cstdio>
#include <cstdlib>

#include "model/board_model.h"
#include "platform/fatal.h"
#include "session/command_loop.h"
#include "texts/texts.h"
#include "view/options_dialog.h"
#include "view/startup.h"

void ResetGame(Session& session) {
  GameState& game = session.game;
  Options& options = session.options;
  // The order is the one the game state's table gives.
  ResetBoard(game.chain, game.top, game.marks, game.records);
  game.nextMove = 1;
  game.setupCounter = 1;
  game.baseMove = 1;
  game.baseColour = Black;
  game.entryMode = GameMoves;
  game.lastColumn = 0;
  game.lastRow = 0;
  options = Options{};
  game.mainDiagramCount = 0;
  game.variationDiagramCount = 0;
}

Colour ColourOfMove(const GameState& game, std::uint16_t n) {
  const std::uint16_t sinceBase = static_cast<std::uint16_t>(n - game.baseMove);
  if (sinceBase % 2 == 0) return game.baseColour;
  return game.baseColour == Black ? White : Black;
}

void EndRunOnFileFailure(const FileResult& result) {
  if (result) FatalFileError(result->operation, result->file, result->errnum);
}

void EndRunOnImageFailure(const ImageResult& result) {
  EndRunOnFileFailure(result.file);
  if (result.render.empty()) return;
  std::fprintf(stderr, "tavorn: cannot draw %s\n", result.render.c_str());
  std::exit(1);
}

int RunProgram(Session& session) {
  StartScreen(session.screen);
  ResetGame(session);
  RunOptionsDialog(session.screen, session.options);
  ShowFirstScreen(session.screen);
  session.game.running = true;
  Level main = MainLevel(session);
  RunCommandLoop(session, main);
  return 0;
}
