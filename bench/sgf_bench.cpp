// SGF: parse time per megabyte, and the whole conversion process, `tavorn --convert` beside
// Debian's sgf2dg (its PostScript converter) on the same 267-move 19x19 game, in one run:
// wall time of each child, their ratio, and each child's peak memory (ru_maxrss from wait4).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/scratch_folder.h"
#include "files/memory_file_system.h"
#include "platform/backend.h"
#include "platform/script_backend.h"
#include "session/game_import.h"
#include "session/session.h"
#include "sgf/sgf_game.h"
#include "sgf/sgf_import.h"
#include "sgf/sgf_parser.h"

namespace {

std::string Game267() {
  std::ifstream in(std::string(TAVORN_SOURCE_DIR) + "/bench/data/gnugo-19x19-267.sgf", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// About a megabyte of SGF: the game repeated as a collection.
std::string Megabyte() {
  const std::string game = Game267();
  std::string text;
  while (text.size() < (1u << 20)) text += game;
  return text;
}

void BM_ParseSgf(benchmark::State& state) {
  const std::string text = Megabyte();
  for (auto _ : state) {
    SgfParseResult result = ParseSgf(text);
    benchmark::DoNotOptimize(result.collection.nodes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseSgf)->Unit(benchmark::kMillisecond);

// About a megabyte as one game of the kind that annotated records are: every fifth move
// commented over two lines with an escaped ']', a few markup properties, and a two-move
// variation every twentieth move.
std::string AnnotatedMegabyte() {
  std::string text = "(;FF[4]GM[1]SZ[19]CA[UTF-8]PB[Black]PW[White]KM[6.5]";
  int move = 0;
  int open = 0;
  while (text.size() < (1u << 20)) {
    const char column = static_cast<char>('a' + move * 7 % 19);
    const char row = static_cast<char>('a' + move * 11 % 19);
    text += move % 2 == 0 ? ";B[" : ";W[";
    text += {column, row, ']'};
    if (move % 5 == 0) {
      text += "C[Move " + std::to_string(move) + ": the usual answer here is \\[tenuki\\], since\n";
      text += "the corner is settled.]\n";
    }
    if (move % 9 == 0) text += std::string("LB[") + column + row + ":A]TR[" + row + column + "]";
    if (move % 20 == 19) {
      text += "(;B[aa];W[ba])(";
      ++open;
    }
    ++move;
  }
  for (; open > 0; --open) text += ")";
  return text + ")\n";
}

void BM_ParseAnnotatedSgf(benchmark::State& state) {
  const std::string text = AnnotatedMegabyte();
  for (auto _ : state) {
    SgfParseResult result = ParseSgf(text);
    if (!result.ok) state.SkipWithError(result.error.message.c_str());
    benchmark::DoNotOptimize(result.collection.nodes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseAnnotatedSgf)->Unit(benchmark::kMillisecond);

void BM_ParseCheckAndPlan267(benchmark::State& state) {
  const std::string text = Game267();
  for (auto _ : state) {
    SgfParseResult result = ParseSgf(text);
    SgfGame game;
    SgfError error;
    if (!SelectGame(result.collection, 1, game, error)) state.SkipWithError(error.message.c_str());
    ImportPlan plan = BuildImportPlan(result.collection, game);
    benchmark::DoNotOptimize(plan.ops.data());
  }
}
BENCHMARK(BM_ParseCheckAndPlan267)->Unit(benchmark::kMicrosecond);

// The whole conversion inside one process, with the files held in memory: parse, checks,
// import plan, replay into a session, the record and every file "Stop" writes.
void BM_ConvertInMemory267(benchmark::State& state) {
  const std::string text = Game267();
  std::istringstream noEvents;
  std::unique_ptr<Backend> quiet;
  std::string problem;
  if (!TryLoadScript(noEvents, quiet, problem)) state.SkipWithError(problem.c_str());
  SetBackend(quiet.get());
  std::size_t written = 0;
  for (auto _ : state) {
    SgfParseResult result = ParseSgf(text);
    SgfGame game;
    SgfError error;
    if (!SelectGame(result.collection, 1, game, error)) state.SkipWithError(error.message.c_str());
    const ImportPlan plan = BuildImportPlan(result.collection, game);
    MemoryFileSystem files;
    ScreenState screen;
    Session session(files, screen);
    RunConversion(session, plan);
    written = files.files.size();
  }
  SetBackend(nullptr);
  state.counters["files"] = static_cast<double>(written);
}
BENCHMARK(BM_ConvertInMemory267)->Unit(benchmark::kMicrosecond);

struct ChildRun {
  bool ok = false;
  double seconds = 0;
  long maxrssKb = 0;
};

// Runs argv in the current directory with its output thrown away.
ChildRun Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  ChildRun run;
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.maxrssKb = usage.ru_maxrss;
  return run;
}

void BM_ConvertBesideSgf2dg(benchmark::State& state) {
  ScratchFolder folder;
  {
    std::ofstream out("game.sgf", std::ios::binary);
    out << Game267();
  }
  double tavorn = 0;
  double sgf2dg = 0;
  long tavornRss = 0;
  long sgf2dgRss = 0;
  for (auto _ : state) {
    const ChildRun ours = Run({TAVORN_BINARY, "--convert", "game.sgf"});
    const ChildRun theirs = Run({"sgf2dg", "-converter", "Ps", "game.sgf"});
    if (!ours.ok || !theirs.ok) {
      state.SkipWithError(!ours.ok ? "tavorn --convert failed" : "sgf2dg -converter Ps failed");
      break;
    }
    tavorn += ours.seconds;
    sgf2dg += theirs.seconds;
    tavornRss = std::max(tavornRss, ours.maxrssKb);
    sgf2dgRss = std::max(sgf2dgRss, theirs.maxrssKb);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["tavorn_ms"] = 1000 * tavorn / n;
  state.counters["sgf2dg_ms"] = 1000 * sgf2dg / n;
  state.counters["ratio"] = tavorn > 0 ? sgf2dg / tavorn : 0;
  state.counters["tavorn_maxrss_kB"] = static_cast<double>(tavornRss);
  state.counters["sgf2dg_maxrss_kB"] = static_cast<double>(sgf2dgRss);
}
BENCHMARK(BM_ConvertBesideSgf2dg)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
