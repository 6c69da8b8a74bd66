#pragma once
// The command line, parsed into a plain record before anything starts. Parsing writes
// nothing and opens nothing: main acts on the result.
#include <string>
#include <vector>

struct CommandLine {
  enum class Action { Run, Render, Help, Version, Error };
  Action action = Action::Run;
  // Run: the script to take events from ("-" is standard input); empty runs in a window.
  bool haveScript = false;
  std::string scriptPath;
  // Diagram images besides the EPS and plain files: written at "Stop" (Run), or made of
  // the diagram files named (Render).
  bool pdf = false;
  bool svg = false;
  bool png = false;
  int dpi = 300;  // PNG resolution, 10..4800
  // Render: the diagram files, and the board size they were saved with (9, 13 or 19).
  std::vector<std::string> renderFiles;
  int boardSize = 19;
  // Error: the line to report after "tavorn: ", then the usage on standard error, exit 2.
  std::string error;
};

CommandLine ParseCommandLine(int argc, const char* const* argv);
// The usage text, as --help prints it.
const char* UsageText();
