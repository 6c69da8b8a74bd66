#include "app/command_line.h"

#include <charconv>
#include <optional>

const char* UsageText() {
  return "Usage: tavorn [--script FILE]\n"
         "       tavorn [--script FILE] --pdf|--svg|--png... [--dpi N]\n"
         "       tavorn --render FILE.par... --pdf|--svg|--png... [--dpi N] [--size 9|13|19]\n"
         "Record a game of Go by clicking on a board and get printable diagrams.\n"
         "\n"
         "  (no arguments)   run in a window on the desktop\n"
         "  --script FILE    run headless in the current directory, taking every mouse and key\n"
         "                   event from FILE (- for standard input)\n"
         "  --pdf            at Stop, also write PDF: p<N>.pdf and v<N>.pdf with \"Separate\n"
         "                   files\", else one <base>.pdf with every diagram\n"
         "  --svg            at Stop, also write p<N>.svg and v<N>.svg\n"
         "  --png            at Stop, also write p<N>.png and v<N>.png\n"
         "  --dpi N          the PNG files' resolution, 10 to 4800 (default 300)\n"
         "  --render         convert the diagram files named (of this or an earlier run) to\n"
         "                   the formats asked for, beside them; no window, no dialog\n"
         "  --size N         the board size the diagram files were saved with (default 19)\n"
         "  --help           show this help and exit\n"
         "  --version        show the version and exit\n";
}

namespace {

std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

CommandLine Fail(CommandLine line, const std::string& error) {
  line.action = CommandLine::Action::Error;
  line.error = error;
  return line;
}

}  // namespace

// The first --help or --version wins over anything after it, as an error before it wins
// over them: arguments are taken strictly left to right. After --render every argument
// that is not an option is a diagram file.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  bool render = false, haveDpi = false, haveSize = false;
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
    if (arg == "--render") {
      if (line.haveScript) return Fail(line, "--script and --render exclude each other");
      if (render) return Fail(line, "--render given twice");
      render = true;
      continue;
    }
    if (arg == "--script") {
      if (render) return Fail(line, "--script and --render exclude each other");
      if (line.haveScript || i + 1 >= argc) return Fail(line, "--script needs one FILE: --script");
      line.scriptPath = argv[++i];
      line.haveScript = true;
      continue;
    }
    if (arg == "--pdf" || arg == "--svg" || arg == "--png") {
      bool& format = arg == "--pdf" ? line.pdf : arg == "--svg" ? line.svg : line.png;
      if (format) return Fail(line, arg + " given twice");
      format = true;
      continue;
    }
    if (arg == "--dpi" || arg == "--size") {
      bool& given = arg == "--dpi" ? haveDpi : haveSize;
      if (given) return Fail(line, arg + " given twice");
      const int value = i + 1 < argc ? WholeNumber(argv[i + 1]).value_or(0) : 0;
      if (arg == "--dpi" && (value < 10 || value > 4800)) return Fail(line, "--dpi needs a resolution from 10 to 4800");
      if (arg == "--size" && value != 9 && value != 13 && value != 19) return Fail(line, "--size needs 9, 13 or 19");
      (arg == "--dpi" ? line.dpi : line.boardSize) = value;
      given = true;
      ++i;
      continue;
    }
    if (render && !arg.starts_with("-")) {
      line.renderFiles.push_back(arg);
      continue;
    }
    return Fail(line, "unknown argument: " + arg);
  }
  if (render) {
    if (line.renderFiles.empty()) return Fail(line, "--render needs at least one diagram file");
    if (!line.pdf && !line.svg && !line.png) return Fail(line, "--render needs --pdf, --svg or --png");
    line.action = CommandLine::Action::Render;
  } else if (haveSize) {
    return Fail(line, "--size is for --render: a run takes its board size from the dialog");
  }
  return line;
}
