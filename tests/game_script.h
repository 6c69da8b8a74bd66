#pragma once
// Event scripts for whole runs of the executable, written as the user's clicks, and the
// stone and mark lines of the diagrams a run writes.
#include <string>
#include <vector>

#include "tests/support.h"

// Panel buttons by command code: "Black" 0, "Oops!" 1, "Move" 2, "New" 3, "Stop" 4, "White" 5,
// "Conv." 6, "Label" 7, "Var" 8, "Save" 9.
struct GameScript {
  std::string text;

  // The options dialog's "OK", which every run clicks first.
  GameScript& Ok() { return Line("click 470 367"); }
  GameScript& At(int column, int row) {
    return Line("click " + std::to_string(PointX(column)) + " " + std::to_string(PointY(row)));
  }
  GameScript& Pixel(int x, int y) { return Line("click " + std::to_string(x) + " " + std::to_string(y)); }
  GameScript& Button(int code) {
    const int x = code < 5 ? 50 : 125;
    return Pixel(x, 212 + 50 * (code % 5));
  }
  GameScript& Type(const std::string& keys) { return Line("type " + keys); }
  GameScript& Close() { return Line("close"); }
  GameScript& Line(const std::string& line) {
    text += line + "\n";
    return *this;
  }
};

namespace Buttons {
enum : int { Black = 0, Oops = 1, Move = 2, New = 3, Stop = 4, White = 5, Conv = 6, Label = 7, Var = 8, Save = 9 };
}

using Lines = std::vector<std::string>;

// Runs the script in dir; a non-zero exit fails the calling test.
RunResult RunGame(const ScratchDir& dir, const GameScript& script);
// The same run in this process: a Session of its own, driven by the script as a backend, in
// dir; standard output is captured into the result. A non-zero exit fails the calling test.
RunResult RunGameInProcess(const ScratchDir& dir, const GameScript& script);
bool Contains(const Lines& lines, const std::string& line);

// The lines of a diagram file between "board" and the final empty line, without their line
// ends; a file that is missing or not framed as a diagram fails the calling test.
std::vector<std::string> DiagramBody(const std::string& path);

// A stone line as a diagram writes it: numbered "(n) c r bst", or unlabeled "c r bs".
inline std::string NumberedLine(int number, int column, int row, bool black) {
  return "(" + std::to_string(number) + ") " + std::to_string(column) + " " + std::to_string(row) +
         (black ? " bst" : " wst");
}
inline std::string UnlabeledLine(int column, int row, bool black) {
  return std::to_string(column) + " " + std::to_string(row) + (black ? " bs" : " ws");
}
