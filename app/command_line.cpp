#include "app/command_line.h"

const char* UsageText() {
  return "Usage: tavorn [--script FILE]\n"
         "Record a game of Go by clicking on a board and get printable diagrams.\n"
         "\n"
         "  (no arguments)   run in a window on the desktop\n"
         "  --script FILE    run headless in the current directory, taking every mouse and key\n"
         "                   event from FILE (- for standard input)\n"
         "  --help           show this help and exit\n"
         "  --version        show the version and exit\n";
}

// The first --help or --version wins over anything after it, as an error before it wins
// over them: arguments are taken strictly left to right.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      line.action = CommandLine::Action::Help;
      return line;
    }
    if (arg == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    }
    if (arg == "--script" && i + 1 < argc && !line.haveScript) {
      line.scriptPath = argv[++i];
      line.haveScript = true;
      continue;
    }
    line.action = CommandLine::Action::Error;
    line.error = (arg == "--script" ? "--script needs one FILE: " : "unknown argument: ") + arg;
    return line;
  }
  return line;
}
