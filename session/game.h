#pragma once
// The game state, the options, and the main command loop.
#include <cstdint>

#include "model/board.h"
#include "model/options.h"
#include "view/command_input.h"

enum : std::uint8_t { GameMoves = 0, BlackSetup = 1, WhiteSetup = 2 };

// The panel's command codes (board clicks are BoardClickCode, nothing NoCommand).
enum : CommandCode {
  BlackCode = 0, OopsCode = 1, MoveCode = 2, NewCode = 3, StopCode = 4,
  WhiteCode = 5, ConvCode = 6, LabelCode = 7, VarCode = 8, SaveCode = 9
};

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
// "Black" (BlackSetup) or "White" (WhiteSetup): the mode is entered, or left for game moves
// when it is in force; the prompt says which. Shared by the main and the variation loops.
void ToggleEntryMode(std::uint8_t setupMode);
// A board click at (column, row) by EntryMode, on the grids of the loop that got it. In game
// moves a free point gets the move numbered moveNumber in moveColour and moveNumber goes up
// (true); an occupied point gets nothing. A setup stone numbered setupCounter is stacked
// wherever it falls and setupCounter goes up. Each stone placed is checked for captures.
bool PlaceByEntryMode(RecordStore& records, PointGrid& chain, PointGrid& top, std::uint16_t& moveNumber,
                      Colour moveColour, std::uint16_t& setupCounter, int column, int row);
// One pass of the main loop after PollCommand: acts on code, a board click at the game's
// clicked point. "Stop" clears the running flag after saving and assembling the output.
void DoMainCommand(CommandCode code);
// Start-up, options dialog, first screen and the command loop until "Stop". Returns the exit code.
int RunProgram();
