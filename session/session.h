#pragma once
// One run of the program: the game state and the options, the file system its saves write
// through and the screen state of the view it draws on. One Session is made by main (or a
// test) and handed by reference to the command loop, the commands and the output; nothing
// of it is global.
#include <cstdint>

#include "files/file_system.h"
#include "files/text_file.h"
#include "model/board.h"
#include "model/options.h"
#include "session/image_files.h"
#include "view/screen_state.h"

enum : std::uint8_t { GameMoves = 0, BlackSetup = 1, WhiteSetup = 2 };

struct GameState {
  std::uint16_t nextMove = 1;
  std::uint16_t setupCounter = 1;
  std::uint16_t baseMove = 1;
  Colour baseColour = Black;
  std::uint8_t entryMode = GameMoves;
  std::int8_t clickedColumn = 0;
  std::int8_t clickedRow = 0;
  // The last board point clicked at any depth: "Oops!" and a new variation start there.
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

struct Session {
  Session(FileSystem& fileSystem, ScreenState& screenState) : files(fileSystem), screen(screenState) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  GameState game;
  Options options;
  // The images asked for on the command line, written at "Stop" beside the other files.
  ImageFormats images;
  FileSystem& files;
  ScreenState& screen;
};

// The game state and the options back to their defaults; the clicked point stays.
void ResetGame(Session& session);
// The colour of the main game's move numbered n.
Colour ColourOfMove(const GameState& game, std::uint16_t n);
// A file failure ends the run: one line on standard error naming the operation, the file
// and the error, exit code 1. Nothing when result holds no failure.
void EndRunOnFileFailure(const FileResult& result);
// Likewise for the images; a diagram the renderer cannot draw ends the run the same way,
// with the renderer's reason.
void EndRunOnImageFailure(const ImageResult& result);
// Start-up, options dialog, first screen and the command loop until "Stop". Returns the exit
// code.
int RunProgram(Session& session);
