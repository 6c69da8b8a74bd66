#include "app/command_line.h"

#include <charconv>

#include "geometry/board_region.h"
#include "model/base_name.h"
#include "model/options.h"

const char* UsageText() {
  return "Usage: tavorn [--resume] [--script FILE]\n"
         "       tavorn [FLAGS] [--resume] [--script FILE] [GAME.sgf [--game N]]\n"
         "       tavorn --convert GAME.sgf [--game N] [--output-dir DIR] [FLAGS]\n"
         "       tavorn --convert GAME.sgf... [--all-games] [--jobs N] [--output-dir DIR] [FLAGS]\n"
         "       tavorn --render FILE.par... --pdf|--svg|--png... [--dpi N] [--size 9|13|19]\n"
         "       tavorn --problems SET.sgf... [--per-page N] [--corner CORNER] [--paper a4|letter]\n"
         "              [--output-dir DIR]\n"
         "Record a game of Go by clicking on a board and get printable diagrams.\n"
         "\n"
         "  (no arguments)     run in a window on the desktop\n"
         "  --script FILE      run headless in the current directory, taking every mouse and key\n"
         "                     event from FILE (- for standard input)\n"
         "  GAME.sgf           load the game after the options dialog's OK, then go on entering\n"
         "  --convert GAME.sgf write the game's diagrams, notes and final files with no window\n"
         "                     and no dialog, as \"Stop\" would\n"
         "  --resume           first replay the journal of a run in this directory that did not\n"
         "                     end, then go on in the window or from the script\n"
         "  --game N           the Nth game of the file's collection (default 1)\n"
         "  --convert GAME.sgf... with two or more files, --all-games or --jobs: each game's\n"
         "                     files into DIR/<name of the file>/, many games at once\n"
         "  --all-games        every game of each file, into DIR/<name>-<n>/\n"
         "  --jobs N           games converted at once (default: the number of processors)\n"
         "  --output-dir DIR   write every file into DIR (made when missing)\n"
         "  --help             show this help and exit\n"
         "  --version          show the version and exit\n"
         "\n"
         "The options dialog's settings, in every mode (the dialog opens showing them, and\n"
         "\"New\" goes back to them):\n"
         "  --size 9|13|19     the board size (a loaded game's SZ decides for it)\n"
         "  --plain            \"Liberty\": one plain diagram file instead of PostScript\n"
         "  --not-printable    \".EPS, printable\" off: no showpage in the EPS files\n"
         "  --wrap             \">100 round\" on (the default): numbers above 100 as 1 to 100\n"
         "  --no-wrap          \">100 round\" off: numbers above 100 in full\n"
         "  --comments         \"With comments\": the notes printed under each diagram\n"
         "  --combined         \"Separate files\" off: all diagrams in <base>.eps or <base>.par\n"
         "  --no-conv          \"Conv. after Save\" off: \"Save\" keeps the board as it is\n"
         "  --autosave N       save after every N numbered moves (0: never; default 50)\n"
         "  --name BASE        the base name of the final files (default \"default\")\n"
         "\n"
         "How the diagrams are drawn:\n"
         "  --last-move        ring the last stone played in each diagram\n"
         "  --region R         the part of the board each diagram shows: auto (the points it\n"
         "                     uses, with a line of margin), top-left, top-right, bottom-left,\n"
         "                     bottom-right, top, bottom, left, right, whole, or two corner\n"
         "                     points such as A1-K10 (default: an SGF's VW, else whole)\n"
         "  --coords           column letters (A-T without I) and row numbers (1 at the\n"
         "                     bottom) on the sides of the board each diagram shows\n"
         "\n"
         "Diagram images, besides the EPS or plain files:\n"
         "  --pdf              at Stop, also write PDF: p<N>.pdf and v<N>.pdf with \"Separate\n"
         "                     files\", else one <base>.pdf with every diagram\n"
         "  --svg              at Stop, also write p<N>.svg and v<N>.svg\n"
         "  --png              at Stop, also write p<N>.png and v<N>.png\n"
         "  --dpi N            the PNG files' resolution, 10 to 4800 (default 300)\n"
         "  --transparent      SVG files without their white paper\n"
         "  --render FILE.par... --pdf|--svg|--png [--size N]\n"
         "                     convert the diagram files named (of this or an earlier run) to\n"
         "                     the formats asked for, beside them; no window, no dialog;\n"
         "                     --size gives the board size they were saved with (default 19)\n"
         "\n"
         "The game as a book, in every mode:\n"
         "  --book             at Stop, also write <base>-book.pdf (the game information, the\n"
         "                     figures with captions and notes, the comments) and\n"
         "                     <base>-book.html, the same as one self-contained web page\n"
         "  --paper a4|letter  the paper of the book and of the problem sheets (default a4)\n"
         "\n"
         "Problem sheets:\n"
         "  --problems SET.sgf...  one problem per game of each collection (a folder: its .sgf\n"
         "                     files in name order); writes problems.pdf, answers.pdf and\n"
         "                     problems.html, nothing else\n"
         "  --per-page N       problems to a page, 1 to 64 (default 6)\n"
         "  --corner CORNER    turn each problem into top-left, top-right, bottom-left or\n"
         "                     bottom-right, its answer alike\n"
         "\n"
         "Every run also writes the session as the game record <base>.sgf.\n";
}

namespace {

bool ParseInt(const std::string& text, int& value) {
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  return problem == std::errc{} && end == text.data() + text.size();
}

// Why the final files cannot take the base name, or "" when they can.
std::string BaseNameRefusal(BaseNameFault fault) {
  switch (fault) {
    case BaseNameFault::None:
      return "";
    case BaseNameFault::DiagramName:
      return "a diagram's own name (p or v and a number) cannot be the base name";
    case BaseNameFault::NoFileName:
      return "names no file: its last part is empty, \".\" or \"..\"";
    case BaseNameFault::TooLong:
      return "its last part and \".sgf\" would pass the " + std::to_string(FileNamePartLimit) +
             " bytes a file name may hold";
    case BaseNameFault::NulByte:
      break;
  }
  return "holds a NUL byte, which no file name can hold";
}

CommandLine Fail(CommandLine line, std::string error) {
  line.action = CommandLine::Action::Error;
  line.error = std::move(error);
  return line;
}

}  // namespace

// The first --help or --version wins over anything after it, as an error before it wins
// over them: arguments are taken strictly left to right.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  bool convert = false;
  bool haveGameNumber = false;
  bool render = false;
  bool haveDpi = false;
  bool problems = false;
  bool havePerPage = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool haveValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      line.action = CommandLine::Action::Help;
      return line;
    }
    if (arg == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    }
    if (arg == "--render") {
      if (render) return Fail(line, "--render given twice");
      render = true;
    } else if (arg == "--pdf" || arg == "--svg" || arg == "--png") {
      bool& format = arg == "--pdf" ? line.pdf : arg == "--svg" ? line.svg : line.png;
      if (format) return Fail(line, arg + " given twice");
      format = true;
    } else if (arg == "--transparent") {
      line.transparent = true;
    } else if (arg == "--dpi") {
      int n = 0;
      if (haveDpi) return Fail(line, "--dpi given twice");
      if (!haveValue || !ParseInt(argv[i + 1], n) || n < 10 || n > 4800) {
        return Fail(line, "--dpi needs a resolution from 10 to 4800");
      }
      line.dpi = n;
      haveDpi = true;
      ++i;
    } else if (render && !arg.empty() && arg[0] != '-') {
      line.renderFiles.push_back(arg);
    } else if (arg == "--problems") {
      if (problems) return Fail(line, "--problems given twice");
      problems = true;
    } else if (problems && !arg.empty() && arg[0] != '-') {
      line.problemFiles.push_back(arg);
    } else if (arg == "--per-page") {
      int n = 0;
      if (!haveValue || !ParseInt(argv[i + 1], n) || n < 1 || n > 64) {
        return Fail(line, "--per-page needs a number of problems from 1 to 64");
      }
      line.perPage = n;
      havePerPage = true;
      ++i;
    } else if (arg == "--corner") {
      const std::string corner = haveValue ? argv[i + 1] : "";
      if (corner != "top-left" && corner != "top-right" && corner != "bottom-left" && corner != "bottom-right") {
        return Fail(line, "--corner needs top-left, top-right, bottom-left or bottom-right");
      }
      line.corner = corner;
      ++i;
    } else if (arg == "--book") {
      if (line.book) return Fail(line, "--book given twice");
      line.book = true;
    } else if (arg == "--paper") {
      const std::string paper = haveValue ? argv[i + 1] : "";
      if (paper != "a4" && paper != "letter") return Fail(line, "--paper needs a4 or letter");
      line.letter = paper == "letter";
      ++i;
    } else if (arg == "--resume") {
      if (line.resume) return Fail(line, "unknown argument: " + arg);
      line.resume = true;
    } else if (arg == "--script") {
      if (!haveValue || line.haveScript) return Fail(line, "--script needs one FILE: " + arg);
      line.scriptPath = argv[++i];
      line.haveScript = true;
    } else if (arg == "--convert") {
      if (!haveValue || convert || !line.gamePath.empty()) return Fail(line, "--convert needs one GAME.sgf");
      line.gamePath = argv[++i];
      line.convertFiles.push_back(line.gamePath);
      convert = true;
    } else if (convert && !arg.empty() && arg[0] != '-') {
      line.convertFiles.push_back(arg);
    } else if (arg == "--all-games") {
      line.allGames = true;
    } else if (arg == "--jobs") {
      int n = 0;
      if (!haveValue || !ParseInt(argv[i + 1], n) || n < 1 || n > 1024) {
        return Fail(line, "--jobs needs a number from 1 to 1024");
      }
      line.jobs = n;
      ++i;
    } else if (arg == "--game") {
      int n = 0;
      if (!haveValue || !ParseInt(argv[i + 1], n) || n < 1) return Fail(line, "--game needs a number from 1");
      line.gameNumber = n;
      haveGameNumber = true;
      ++i;
    } else if (arg == "--output-dir") {
      if (!haveValue || std::string(argv[i + 1]).empty()) return Fail(line, "--output-dir needs a folder");
      line.outputDir = argv[++i];
    } else if (arg == "--size") {
      int n = 0;
      if (!haveValue || !ParseInt(argv[i + 1], n) || (n != 9 && n != 13 && n != 19)) {
        return Fail(line, "--size needs 9, 13 or 19");
      }
      line.flags.size = n;
      ++i;
    } else if (arg == "--autosave") {
      int n = 0;
      if (!haveValue || !ParseInt(argv[i + 1], n) || n < 0 || n > 65535) {
        return Fail(line, "--autosave needs a number of moves from 0 to 65535");
      }
      line.flags.autosave = n;
      ++i;
    } else if (arg == "--name") {
      const std::string base = haveValue ? argv[i + 1] : "";
      if (base.empty() || base.size() > 255) return Fail(line, "--name needs a base name of 1 to 255 characters");
      const std::string why = BaseNameRefusal(CheckBaseName(base));
      if (!why.empty()) return Fail(line, "--name " + base + ": " + why);
      line.flags.name = base;
      ++i;
    } else if (arg == "--plain") {
      line.flags.plain = true;
    } else if (arg == "--not-printable") {
      line.flags.notPrintable = true;
    } else if (arg == "--wrap" || arg == "--no-wrap") {
      line.flags.wrap = arg == "--wrap";
    } else if (arg == "--comments") {
      line.flags.comments = true;
    } else if (arg == "--combined") {
      line.flags.combined = true;
    } else if (arg == "--no-conv") {
      line.flags.noConv = true;
    } else if (arg == "--last-move") {
      line.flags.lastMove = true;
    } else if (arg == "--coords") {
      line.flags.coords = true;
    } else if (arg == "--region") {
      if (!haveValue || !ParseRegionChoice(argv[i + 1])) {
        return Fail(line, "--region needs auto, a corner or side (top-left, bottom, ...), whole, or points such as A1-K10");
      }
      line.flags.region = argv[++i];
    } else if (!arg.empty() && arg[0] != '-') {
      if (!line.gamePath.empty()) return Fail(line, "one game file only: " + arg);
      line.gamePath = arg;
    } else {
      return Fail(line, "unknown argument: " + arg);
    }
  }
  if (problems) {
    if (render || convert || line.haveScript || line.resume || !line.gamePath.empty() || line.pdf || line.svg ||
        line.png || line.book) {
      return Fail(line, "--problems makes problem sheets only");
    }
    if (line.problemFiles.empty()) return Fail(line, "--problems needs at least one collection");
    line.action = CommandLine::Action::Problems;
    return line;
  }
  if (havePerPage || !line.corner.empty()) return Fail(line, "--per-page and --corner are for --problems");
  if (render) {
    if (line.haveScript) return Fail(line, "--script and --render exclude each other");
    if (convert || !line.gamePath.empty() || line.resume) return Fail(line, "--render converts diagram files only");
    if (line.renderFiles.empty()) return Fail(line, "--render needs at least one diagram file");
    if (!line.pdf && !line.svg && !line.png) return Fail(line, "--render needs --pdf, --svg or --png");
    if (line.book) return Fail(line, "--book makes a book of a game, not of diagram files");
    line.action = CommandLine::Action::Render;
    return line;
  }
  if (haveGameNumber && line.gamePath.empty()) return Fail(line, "--game needs a game file");
  if ((line.allGames || line.jobs != 0) && !convert) return Fail(line, "--all-games and --jobs go with --convert");
  if (convert) {
    if (line.haveScript) return Fail(line, "--convert runs without a script");
    if (line.resume) return Fail(line, "--convert has no journal to --resume");
    line.action = CommandLine::Action::Convert;
    line.batch = line.convertFiles.size() > 1 || line.allGames || line.jobs != 0;
    if (line.batch && haveGameNumber) {
      return Fail(line, "--game picks a game of one file; --all-games converts every game of each");
    }
  }
  return line;
}

void ApplyOptionFlags(const OptionFlags& flags, Options& options) {
  if (flags.size) {
    options.gridmax = static_cast<std::int8_t>((*flags.size - 1) / 2);
  }
  if (flags.plain) options.epsOutput = false;
  if (flags.notPrintable) options.printableEps = false;
  if (flags.wrap) options.numberWrapping = *flags.wrap;
  if (flags.comments) options.withComments = true;
  if (flags.combined) options.separateFiles = false;
  if (flags.noConv) options.conversionAfterSave = false;
  if (flags.autosave) options.autosaveInterval = static_cast<std::uint16_t>(*flags.autosave);
  if (flags.name) options.baseName = *flags.name;
  if (flags.lastMove) options.lastMove = true;
  if (flags.region) options.region = *flags.region;
  if (flags.coords) options.coords = true;
}
