// The whole program as a user runs it headless: start-up, a script, the final files, exit.
// Each run is one tavorn process under tavorn_process_meter: wall time from fork to reaped,
// peak memory the child's ru_maxrss as wait4 reports it. Side by side in one benchmark run,
// 20 runs each.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/metered_run.h"
#include "bench/process_runs.h"
#include "bench/scratch_folder.h"

extern char** environ;

namespace {

constexpr int Size = 19;

// A game of `moves` moves on the 19x19 board, black first, as points p = column + 19 * row
// counted from the top-left corner: each on a point drawn from a fixed pseudo-random
// sequence that is free and not a suicide, captures taken as Go takes them, so that every
// move places a stone.
std::vector<int> GameMoves(int moves) {
  std::array<int, Size * Size> board{};  // 0 empty, 1 black, 2 white
  auto neighbours = [](int p, std::vector<int>& out) {
    out.clear();
    const int c = p % Size;
    const int r = p / Size;
    if (c > 0) out.push_back(p - 1);
    if (c < Size - 1) out.push_back(p + 1);
    if (r > 0) out.push_back(p - Size);
    if (r < Size - 1) out.push_back(p + Size);
  };
  // The group through p and whether it has a liberty.
  auto group = [&](int p, std::vector<int>& stones) {
    stones.assign(1, p);
    std::array<bool, Size * Size> seen{};
    seen[p] = true;
    bool liberty = false;
    std::vector<int> around;
    for (std::size_t i = 0; i < stones.size(); ++i) {
      neighbours(stones[i], around);
      for (const int q : around) {
        if (board[q] == 0) liberty = true;
        if (board[q] != board[p] || seen[q]) continue;
        seen[q] = true;
        stones.push_back(q);
      }
    }
    return liberty;
  };

  std::vector<int> played;
  std::mt19937 random(267);
  std::vector<int> around;
  std::vector<int> stones;
  for (int move = 0; move < moves;) {
    const int p = static_cast<int>(random() % (Size * Size));
    if (board[p] != 0) continue;
    const int colour = move % 2 == 0 ? 1 : 2;
    const std::array<int, Size * Size> before = board;
    board[p] = colour;
    neighbours(p, around);
    for (const int q : around) {
      if (board[q] != 0 && board[q] != colour && !group(q, stones)) {
        for (const int s : stones) board[s] = 0;
      }
    }
    if (!group(p, stones)) {
      board = before;
      continue;
    }
    played.push_back(p);
    ++move;
  }
  return played;
}

// The game as the clicks of an event script, after the options dialog's "OK".
std::string GameScript(int moves) {
  std::string script = "# The options dialog: keep the defaults (19x19, EPS, separate files).\nclick 470 367\n";
  for (const int p : GameMoves(moves)) {
    const int column = p % Size - 9;
    const int row = p / Size - 9;
    script += "click " + std::to_string(400 + 25 * column) + " " + std::to_string(240 + 25 * row) + "\n";
  }
  return script + "close\n";
}

// The same game as an SGF record.
std::string GameSgf(int moves) {
  std::string sgf = "(;FF[4]GM[1]SZ[19]";
  int move = 0;
  for (const int p : GameMoves(moves)) {
    sgf += move++ % 2 == 0 ? ";B[" : ";W[";
    sgf += static_cast<char>('a' + p % Size);
    sgf += static_cast<char>('a' + p / Size);
    sgf += "]";
  }
  return sgf + ")\n";
}

// TAVORN_BENCH_PROGRAM measures another build of tavorn the same way, for a before and after.
std::string Program() {
  const char* program = std::getenv("TAVORN_BENCH_PROGRAM");
  return program != nullptr && *program != '\0' ? program : TAVORN_BINARY;
}

void RunScriptProcess(benchmark::State& state, const std::string& script) {
  const std::string file = std::filesystem::temp_directory_path() / ("tavorn-bench-" + std::to_string(getpid()) +
                                                                     ".script");
  std::ofstream(file) << script;
  RunProcess(state, {Program(), "--script", file});
  std::filesystem::remove(file);
}

// The floor: a process that does nothing, for the machine's own cost of a start and exit.
void BM_ProcessTrue(benchmark::State& state) { RunProcess(state, {"/bin/true"}); }
BENCHMARK(BM_ProcessTrue)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_ProcessCloseOnly(benchmark::State& state) { RunScriptProcess(state, "close\n"); }
BENCHMARK(BM_ProcessCloseOnly)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_ProcessReplay267Moves(benchmark::State& state) { RunScriptProcess(state, GameScript(267)); }
BENCHMARK(BM_ProcessReplay267Moves)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// The same game converted from SGF with no screen: read, replayed, every file written.
void BM_ProcessConvert267Moves(benchmark::State& state) {
  const std::string file = std::filesystem::temp_directory_path() / ("tavorn-bench-" + std::to_string(getpid()) +
                                                                     ".sgf");
  std::ofstream(file) << GameSgf(267);
  RunProcess(state, {Program(), "--convert", file});
  std::filesystem::remove(file);
}
BENCHMARK(BM_ProcessConvert267Moves)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace
