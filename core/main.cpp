// The tavorn executable: chooses where input comes from, makes sure this is the only run in
// the directory, journals the input, then runs the program.
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/backend.h"
#include "platform/close_signals.h"
#include "platform/fatal.h"
#include "platform/journal_backend.h"
#include "platform/journal_file.h"
#include "platform/run_lock.h"
#include "platform/script_backend.h"
#include "platform/script_source.h"
#include "platform/signal_after_backend.h"
#include "platform/standard_streams.h"
#include "platform/window_backend.h"

namespace {

void PrintUsage(std::FILE* to) {
  std::fputs(
      "Usage: tavorn [--resume] [--script FILE]\n"
      "Record a game of Go by clicking on a board and get printable diagrams.\n"
      "\n"
      "  (no arguments)   run in a window on the desktop\n"
      "  --script FILE    run headless in the current directory, taking every mouse and key\n"
      "                   event from FILE (- for standard input)\n"
      "  --resume         first replay the journal of a run in this directory that did not\n"
      "                   end, then go on in the window or from the script\n"
      "  --help           show this help and exit\n"
      "  --version        show the version and exit\n",
      to);
}

// The exit code, or 1 when what the program wrote to standard output did not get there.
int Finish(int code) {
  // A failed write turns any code into 1; a run refused before it starts returns 2 from main.
  int errnum = 0;
  if (FinishStandardOutput(errnum)) return code;
  std::fprintf(stderr, "tavorn: cannot write standard output: error %d: %s\n", errnum, std::strerror(errnum));
  return 1;
}

struct CommandLine {
  bool help = false;
  bool version = false;
  bool resume = false;
  bool haveScript = false;
  std::string scriptPath;
};

// False, with the usage on standard error, on an argument it does not know.
bool ParseCommandLine(int argc, char** argv, CommandLine& line) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Parsing stops here, so "--help --foo" prints the help while "--foo --help" is refused.
    if (arg == "--help" || arg == "-h") {
      line.help = true;
      return true;
    }
    if (arg == "--version") {
      line.version = true;
      return true;
    }
    // A second --resume fails this test and ends up below as an unknown argument.
    if (arg == "--resume" && !line.resume) {
      line.resume = true;
      continue;
    }
    // The next argument is taken as the file whatever it looks like: "--script --resume" reads a
    // script named "--resume". With nothing after it, or when given twice, --script gets the
    // message below.
    if (arg == "--script" && i + 1 < argc && !line.haveScript) {
      line.scriptPath = argv[++i];
      line.haveScript = true;
      continue;
    }
    std::fprintf(stderr, "tavorn: %s: %s\n", arg == "--script" ? "--script needs one FILE" : "unknown argument",
                 arg.c_str());
    PrintUsage(stderr);
    return false;
  }
  return true;
}

// The script backend, or null after reporting why the script cannot run.
std::unique_ptr<Backend> LoadScript(const std::string& path) {
  std::string text;
  std::string error;
  if (!TryReadScriptText(path, text, error)) {
    std::fprintf(stderr, "tavorn: %s\n", error.c_str());
    return nullptr;
  }
  std::istringstream in(text);
  std::unique_ptr<Backend> backend;
  if (!TryLoadScript(in, backend, error)) {
    // The path "-" means standard input and is named that way in the message.
    const std::string name = path == "-" ? "standard input" : path;
    std::fprintf(stderr, "tavorn: %s: %s\n", name.c_str(), error.c_str());
    return nullptr;
  }
  return backend;
}

bool LockDirectory(RunLock& lock) {
  int errnum = 0;
  switch (TryLockRunDirectory(lock, errnum)) {
    case LockOutcome::Taken:
      return true;
    case LockOutcome::HeldByAnotherRun:
      std::fprintf(stderr, "tavorn: another tavorn is running in this directory; only one run at a time can "
                           "write its files here\n");
      return false;
    // Only this case has an errno to show, so it leaves the switch for the report below.
    case LockOutcome::Failed:
      break;
  }
  std::fprintf(stderr, "tavorn: cannot lock this directory (%s): error %d: %s\n", RunLockName, errnum,
               std::strerror(errnum));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  GuardStandardStreams();
  InstallOutOfMemoryHandler();
  CommandLine line;
  if (!ParseCommandLine(argc, argv, line)) return 2;
  if (line.help) {
    PrintUsage(stdout);
    return Finish(0);
  }
  if (line.version) {
    std::puts("tavorn 4.0");
    return Finish(0);
  }

  // Everything that can refuse the run comes before the first file is written.
  std::unique_ptr<Backend> live;
  // Loaded before the lock is taken, so a script that cannot run has nothing to release.
  if (line.haveScript) {
    live = LoadScript(line.scriptPath);
    if (!live) return 2;
  }
  InstallCloseSignals();
  RunLock lock;
  if (!LockDirectory(lock)) return 2;
  // Asked under the lock, so the journal of a run still going on is not taken for one that did not
  // end, and before this run's own journal is started.
  const bool unfinished = JournalExists();
  std::vector<InputEvent> replay;
  if (line.resume) {
    // Filled in beforehand for the case without a journal, where the || below skips
    // TryReadJournal.
    std::string error = std::string("no journal (") + JournalName + ") of a run that did not end is here";
    if (!unfinished || !TryReadJournal(replay, error)) {
      std::fprintf(stderr, "tavorn: --resume: %s\n", error.c_str());
      ReleaseRunLock(lock);
      return 2;
    }
  }
  if (!live) {
    std::string error;
    live = MakeWindowBackend(error);
    if (!live) {
      std::fprintf(stderr, "tavorn: no display (%s); use --script FILE to run headless\n", error.c_str());
      ReleaseRunLock(lock);
      return 2;
    }
  }
  // Said only once nothing can refuse the run any more.
  if (unfinished && !line.resume) {
    std::fprintf(stderr, "tavorn: a run in this directory did not end; its journal is kept as %s (--resume takes "
                         "up such a run)\n", OldJournalName);
  }
  if (line.resume) {
    std::fprintf(stderr, "tavorn: taking up the run that did not end, %zu events\n", replay.size());
  }

  const int journalFd = line.resume ? ContinueJournal() : StartJournal();
  // Each backend from here on wraps the one before by reference, and input points to the
  // outermost. They are declared from the inside out, so at the end of main each is destroyed
  // before the one it uses.
  const std::unique_ptr<Backend> journaled = MakeJournalBackend(*live, journalFd);
  Backend* input = journaled.get();
  std::unique_ptr<Backend> replaying;
  if (line.resume) {
    // The replay goes around the journal and not inside it: its events came from the journal and
    // would otherwise pass into it again.
    replaying = MakeReplayBackend(std::move(replay), *journaled);
    input = replaying.get();
  }
  std::unique_ptr<Backend> signalling;
  long signalAfter = 0;
  int signalNumber = 0;
  if (SignalAfterRequested(signalAfter, signalNumber)) {
    // Wraps whatever is outermost by now, the replay or the journal.
    signalling = MakeSignalAfterBackend(*input, signalAfter, signalNumber);
    input = signalling.get();
  }

  SetBackend(input);
  const int code = RunProgram();
  // The backends die with main, so the program must not keep a pointer to one.
  SetBackend(nullptr);
  // The journal ends while the lock is still held; otherwise another run could start in between
  // and take it for the journal of an unfinished run.
  EndJournal(journalFd);
  ReleaseRunLock(lock);
  return Finish(code);
}
