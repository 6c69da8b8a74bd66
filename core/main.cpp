// The tavorn executable: chooses where input comes from, then runs the program.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "core/game.h"
#include "platform/backend.h"
#include "platform/fatal.h"
#include "platform/script_backend.h"
#include "platform/window_backend.h"

namespace {

void PrintUsage(std::FILE* to) {
  std::fputs(
      "Usage: tavorn [--script FILE]\n"
      "Record a game of Go by clicking on a board and get printable diagrams.\n"
      "\n"
      "  (no arguments)   run in a window on the desktop\n"
      "  --script FILE    run headless in the current directory, taking every mouse and key\n"
      "                   event from FILE (- for standard input)\n"
      "  --help           show this help and exit\n"
      "  --version        show the version and exit\n",
      to);
}

}  // namespace

int main(int argc, char** argv) {
  InstallOutOfMemoryHandler();
  std::string scriptPath;
  bool haveScript = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintUsage(stdout);
      return 0;
    }
    if (arg == "--version") {
      std::puts("tavorn 4.0");
      return 0;
    }
    if (arg == "--script" && i + 1 < argc && !haveScript) {
      scriptPath = argv[++i];
      haveScript = true;
      continue;
    }
    std::fprintf(stderr, "tavorn: %s: %s\n", arg == "--script" ? "--script needs one FILE" : "unknown argument",
                 arg.c_str());
    PrintUsage(stderr);
    return 2;
  }

  std::unique_ptr<Backend> backend;
  std::string error;
  if (haveScript) {
    bool loaded = false;
    if (scriptPath == "-") {
      loaded = TryLoadScript(std::cin, backend, error);
    } else {
      std::ifstream in(scriptPath, std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "tavorn: cannot open script %s: %s\n", scriptPath.c_str(), std::strerror(errno));
        return 2;
      }
      loaded = TryLoadScript(in, backend, error);
    }
    if (!loaded) {
      const std::string name = scriptPath == "-" ? "standard input" : scriptPath;
      std::fprintf(stderr, "tavorn: %s: %s\n", name.c_str(), error.c_str());
      return 2;
    }
  } else {
    backend = MakeWindowBackend(error);
    if (!backend) {
      std::fprintf(stderr, "tavorn: cannot open a window (%s); use --script FILE to run headless\n", error.c_str());
      return 2;
    }
  }
  SetBackend(backend.get());
  const int code = RunProgram();
  SetBackend(nullptr);
  return code;
}
