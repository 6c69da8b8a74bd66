// The tavorn executable: chooses where input comes from, then runs the program.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "files/file_system.h"
#include "session/image_files.h"
#include "session/session.h"
#include "platform/backend.h"
#include "platform/fatal.h"
#include "platform/script_backend.h"
#include "platform/window_backend.h"

int main(int argc, char** argv) {
  InstallOutOfMemoryHandler();
  const CommandLine line = ParseCommandLine(argc, argv);
  switch (line.action) {
    case CommandLine::Action::Help:
      std::fputs(UsageText(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::puts("tavorn 4.0");
      return 0;
    case CommandLine::Action::Error:
      std::fprintf(stderr, "tavorn: %s\n", line.error.c_str());
      std::fputs(UsageText(), stderr);
      return 2;
    case CommandLine::Action::Render: {
      RealFileSystem files;
      const ImageFormats formats{line.pdf, line.svg, line.png, line.dpi};
      EndRunOnImageFailure(ConvertDiagramFiles(files, line.renderFiles, (line.boardSize - 1) / 2, formats));
      return 0;
    }
    case CommandLine::Action::Run:
      break;
  }
  const bool haveScript = line.haveScript;
  const std::string& scriptPath = line.scriptPath;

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
      std::fprintf(stderr, "tavorn: no display (%s); use --script FILE to run headless\n", error.c_str());
      return 2;
    }
  }
  SetBackend(backend.get());
  RealFileSystem files;
  ScreenState screen;
  Session session(files, screen);
  session.images = {line.pdf, line.svg, line.png, line.dpi};
  const int code = RunProgram(session);
  SetBackend(nullptr);
  return code;
}
