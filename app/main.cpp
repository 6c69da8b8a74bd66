// The tavorn executable: chooses where input comes from, then runs the program.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <filesystem>
#include <sstream>
#include <system_error>

#include "app/command_line.h"
#include "files/file_system.h"
#include "files/text_file.h"
#include "session/game_import.h"
#include "session/session.h"
#include "sgf/sgf_game.h"
#include "sgf/sgf_import.h"
#include "sgf/sgf_parser.h"
#include "platform/backend.h"
#include "platform/fatal.h"
#include "platform/script_backend.h"
#include "platform/window_backend.h"

namespace {

// The game to load, checked whole before anything is written: false after one line on
// standard error naming the file, the line and the column.
bool LoadGame(const CommandLine& line, const Options& options, ImportPlan& plan) {
  RealFileSystem files;
  std::string bytes;
  if (const FileResult failure = ReadFileBytes(files, line.gamePath, bytes)) {
    std::fprintf(stderr, "tavorn: cannot %s %s: %s\n", failure->operation.c_str(), line.gamePath.c_str(),
                 std::strerror(failure->errnum));
    return false;
  }
  const SgfParseResult parsed = ParseSgf(bytes);
  SgfGame game;
  SgfError error = parsed.error;
  if (!parsed.ok || !SelectGame(parsed.collection, line.gameNumber, game, error)) {
    std::fprintf(stderr, "tavorn: %s\n", FormatSgfError(line.gamePath, error).c_str());
    return false;
  }
  plan = BuildImportPlan(parsed.collection, game, options.autosaveOn ? options.autosaveInterval : 0);
  const std::string dropped = DroppedSummary(plan);
  if (!dropped.empty()) std::fprintf(stderr, "tavorn: %s: %s\n", line.gamePath.c_str(), dropped.c_str());
  return true;
}

// Into the output folder, made when missing. The game record written at the end must not
// replace the game being read.
bool EnterOutputDir(const CommandLine& line, const Options& options) {
  std::error_code ec;
  const std::filesystem::path game = line.gamePath.empty() ? std::filesystem::path()
                                                           : std::filesystem::absolute(line.gamePath, ec);
  if (!line.outputDir.empty()) {
    std::filesystem::create_directories(line.outputDir, ec);
    std::filesystem::current_path(line.outputDir, ec);
    if (ec) {
      std::fprintf(stderr, "tavorn: cannot write into %s: %s\n", line.outputDir.c_str(), ec.message().c_str());
      return false;
    }
  }
  const std::filesystem::path record = options.baseName + ".sgf";
  if (!game.empty() && std::filesystem::equivalent(game, record, ec)) {
    std::fprintf(stderr, "tavorn: %s would be replaced by the game record %s; choose another --name or --output-dir\n",
                 line.gamePath.c_str(), record.string().c_str());
    return false;
  }
  return true;
}

}  // namespace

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
    case CommandLine::Action::Run:
    case CommandLine::Action::Convert:
      break;
  }
  Options startOptions;
  ApplyOptionFlags(line.flags, startOptions);
  ImportPlan plan;
  const bool haveGame = !line.gamePath.empty();
  if (haveGame && !LoadGame(line, startOptions, plan)) return 2;
  if (line.action == CommandLine::Action::Convert) {
    if (!EnterOutputDir(line, startOptions)) return 2;
    std::istringstream noEvents;
    std::unique_ptr<Backend> quiet;
    std::string error;
    TryLoadScript(noEvents, quiet, error);
    SetBackend(quiet.get());
    RealFileSystem files;
    ScreenState screen;
    Session session(files, screen);
    session.startOptions = startOptions;
    const int code = RunConversion(session, plan);
    SetBackend(nullptr);
    return code;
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
      std::ifstream in(scriptPath, std::ios::binary);  // opened before any --output-dir is entered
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
    if (haveGame) backend->SetTitle(GameTitle(line.gamePath));
  }
  if (!EnterOutputDir(line, startOptions)) return 2;
  SetBackend(backend.get());
  RealFileSystem files;
  ScreenState screen;
  Session session(files, screen);
  session.startOptions = startOptions;
  const int code = RunProgram(session, haveGame ? &plan : nullptr);
  SetBackend(nullptr);
  return code;
}
