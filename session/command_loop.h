#pragma once
// The one command loop, run by the main line and by every variation. A Level is what one
// running loop works on and what differs between the main line and a variation; everything
// else (the commands, the board edits, the prompts) is shared.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/board.h"
#include "session/session.h"
#include "view/command_input.h"

struct Level {
  enum class Kind { Main, Variation };
  Kind kind = Kind::Main;
  // The board the loop edits: the game's own for the main line, the level's for a variation.
  PointGrid* chain = nullptr;
  PointGrid* top = nullptr;
  MarkList* marks = nullptr;
  RecordStore* records = nullptr;
  std::vector<MoveNumber>* passes = nullptr;
  MoveNumber* moveNumber = nullptr;
  MoveNumber* setupCounter = nullptr;
  std::int8_t* clickedColumn = nullptr;
  std::int8_t* clickedRow = nullptr;
  bool* running = nullptr;
  // A variation: the colour of the enclosing game's next move, which its first move takes.
  Colour given = Black;

  bool IsVariation() const { return kind == Kind::Variation; }
  // Only the main line saves on its own every autosave interval.
  bool Autosaves() const { return kind == Kind::Main; }
  // Only the main line's saves may carry the position over (with "Conv. after Save").
  bool SaveCarriesOver(const Options& options) const { return kind == Kind::Main && options.conversionAfterSave; }
};

// The level of the session's main line.
Level MainLevel(Session& session);
// The colour of the level's move numbered n: the main line counts from the game's base, a
// variation alternates from the colour it was given.
Colour ColourOfLevelMove(const Session& session, const Level& level, MoveNumber n);
// Polls and acts until the level's running flag is cleared; a closed window, or a script
// that has run out, acts as "Stop".
void RunCommandLoop(Session& session, Level& level);
// One pass of the loop after PollCommand: acts on code, a board click at the level's
// clicked point.
void DoCommand(Session& session, Level& level, CommandCode code);
// DoCommand on the main line.
void DoMainCommand(Session& session, CommandCode code);
// SaveDiagram of the level's board, then its marks and passes cleared and the board carried
// over or redrawn; a save point of its own. A file failure ends the run. The record is not
// told: see SaveAndRecord.
void SaveLevel(Session& session, Level& level);
// SaveLevel without the end of the save point: for "Stop", whose files are one save point.
void WriteLevelDiagram(Session& session, Level& level);
// A save that ends a diagram in the middle of its line ("Save", an autosave), recorded so.
void SaveAndRecord(Session& session, Level& level, bool automatic = false);
// "Move" of the top stone of from onto to, and "Oops!" on point, each drawn and recorded.
void MoveStoneAndRecord(Session& session, Level& level, BoardPoint from, BoardPoint to);
void TakeBackAndRecord(Session& session, Level& level, BoardPoint point);
// "Conv.": a save, then the position carried over into a new diagram.
void Conversion(Session& session, Level& level);
// An autosave is due after the main line's numbered move (or pass) just made.
bool AutosaveDue(const Session& session);
