#pragma once
// The game state, the options, and the main command loop.
#include <cstdint>

#include "core/board_types.h"
#include "core/options.h"

enum : std::uint8_t { GameMoves = 0, BlackSetup = 1, WhiteSetup = 2 };

struct GameState {
  std::uint16_t nextMove = 1;
  std::uint16_t setupCounter = 1;
  std::uint16_t baseMove = 1;
  Colour baseColour = Black;
  std::uint8_t entryMode = GameMoves;
  std::int8_t clickedColumn = 0;
  std::int8_t clickedRow = 0;
  std::int8_t lastColumn = 0;
  std::int8_t lastRow = 0;
  bool running = false;
  // Diagram counts keep counting past 255 so that no diagram of a run replaces another.
  std::uint32_t mainDiagramCount = 0;
  std::uint32_t variationDiagramCount = 0;
  PointGrid chain;
  PointGrid top;
  MarkList marks;
  RecordStore records;
};

// One instance for the whole run.
extern GameState Game;

void ResetGame();
// The colour of the main game's move numbered n.
Colour ColourOfMove(std::uint16_t n);
// SaveDiagram of the main game's board.
void MainLineSave();
// Start-up, options dialog, first screen and the command loop until "Stop". Returns the exit code.
int RunProgram();
