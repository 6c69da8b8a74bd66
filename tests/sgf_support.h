#pragma once
// Test helpers for the SGF library: a small stand-in for the editor's positions that drives
// the recorder the way the session does, the import plan replayed into it, readers of the
// written record, and GNU Go asked for the stones of a record.
#include <string>
#include <vector>

#include "sgf/go_board.h"
#include "sgf/sgf_import.h"
#include "sgf/sgf_recorder.h"

// The positions the editor shows: every stone placed (move or setup stone) takes adjacent
// enemy groups without liberties; its own group stays even without liberties; a take-back
// brings no captured stone back. Each loop (main line, variation) has its own board, a
// variation starting from the enclosing board without the stone on the last point.
struct SgfTestEditor {
  int size = 9;
  SgfRecorder recorder;
  std::vector<BoardPosition> boards{BoardPosition{}};
  std::vector<int> nextMove{1};
  std::vector<BoardPosition> diagramEnds;  // main line and variations, in the order saved
  BoardPoint last{0, 0};
  std::vector<BoardPosition> beforeNode{BoardPosition{}};  // each loop's position before its last node
  std::vector<BoardPoint> setupPoints;                     // the node's setup stones, for their captures

  explicit SgfTestEditor(int boardSize, std::vector<SgfProperty> root = {});
  BoardPosition& Board() { return boards.back(); }
  void Move(BoardPoint p, std::uint8_t stone, int number = 0);  // 0: the line's next number
  void Pass(std::uint8_t stone, int number);
  void Setup(BoardPoint p, std::uint8_t stone);
  void TakeBack(BoardPoint p);
  void MoveStone(BoardPoint from, BoardPoint to);
  void Mark(BoardPoint p, char character) { RecordMark(recorder, p, static_cast<std::uint8_t>(character)); }
  void Conv(bool carryOver = true);
  void Var();
  // A variation of an imported game, from the given position (a copy: it may be one of
  // beforeNode, which this grows).
  void VarFrom(BoardPosition start);
  void EndVar();
  // "Stop": the last diagram, the record finished and written.
  std::string Stop();
  // Replays a plan as the session does.
  void Replay(const ImportPlan& plan);
};

// Points by SGF letters on the editor's board of the given size.
BoardPoint At(const char* letters, int size);

// The position at the last node of each diagram of a record written by the recorder, in
// the order the editor saves them: a diagram ends before each FG of its line, a variation's
// last diagram ends with its line, and inner variations save before the line they branch from
// goes on. Positions as a reader with the standard rules sees them. (An alternative to a move
// that autosaved comes before that autosave's FG here, after it in the editor: the main
// line's diagrams count apart from the variations', so the files are the same.)
// likeGnuGo: AE ignored and moves onto occupied points skipped, as GNU Go 3.8 reads a file.
std::vector<BoardPosition> DiagramEndsAsRead(const std::string& sgf, bool likeGnuGo = false);
// The record's line from the root to the last node of the diagram ends (same order as
// above), each as a game of its own without variations, for readers that follow one line.
std::vector<std::string> DiagramEndPaths(const std::string& sgf);

// GNU Go's position after `loadsgf` of the file, or a failed test when it cannot be asked.
BoardPosition GnuGoPosition(const std::string& dir, const std::string& file, int size);
std::string Describe(const BoardPosition& position, int size);
