#pragma once
// The command line, parsed into a plain record before anything starts. Parsing writes
// nothing and opens nothing: main acts on the result.
#include <string>

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  // Run: the script to take events from ("-" is standard input); empty runs in a window.
  bool haveScript = false;
  std::string scriptPath;
  // Error: the line to report after "tavorn: ", then the usage on standard error, exit 2.
  std::string error;
};

CommandLine ParseCommandLine(int argc, const char* const* argv);
// The usage text, as --help prints it.
const char* UsageText();
