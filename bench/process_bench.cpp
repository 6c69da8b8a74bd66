// The whole program as a user runs it headless: start-up, a script, the final files, exit.
// Each run is one tavorn process; wall time is from spawn to reaped, peak memory is the
// child's ru_maxrss as wait4 reports it. Both scripts run in the same scratch folder, side
// by side in one benchmark run, 20 runs each.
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
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/scratch_folder.h"

extern char** environ;

namespace {

constexpr int Size = 19;

// A game of `moves` moves on the 19x19 board as script lines: each move on a point drawn
// from a fixed pseudo-random sequence that is free and not a suicide, captures taken as Go
// takes them, so that every click of the script places a stone.
std::string GameScript(int moves) {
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

  std::string script = "# The options dialog: keep the defaults (19x19, EPS, separate files).\nclick 470 367\n";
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
    const int column = p % Size - 9;
    const int row = p / Size - 9;
    script += "click " + std::to_string(400 + 25 * column) + " " + std::to_string(240 + 25 * row) + "\n";
    ++move;
  }
  return script + "close\n";
}

struct ProcessRun {
  double seconds = 0;
  long peakKilobytes = 0;
  int status = -1;
};

ProcessRun RunTavorn(const std::string& scriptFile) {
  std::vector<std::string> args = {TAVORN_BINARY, "--script", scriptFile};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  ProcessRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    rusage usage{};
    int status = 0;
    if (wait4(pid, &status, 0, &usage) == pid) {
      run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      run.peakKilobytes = usage.ru_maxrss;
    }
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

void RunScriptProcess(benchmark::State& state, const std::string& script) {
  ScratchFolder folder;
  {
    std::ofstream("game.script") << script;
  }
  long peak = 0;
  for (auto _ : state) {
    const ProcessRun run = RunTavorn("game.script");
    if (run.status != 0) {
      state.SkipWithError("tavorn did not end with status 0");
      return;
    }
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakKilobytes);
  }
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}

void BM_ProcessCloseOnly(benchmark::State& state) { RunScriptProcess(state, "close\n"); }
BENCHMARK(BM_ProcessCloseOnly)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_ProcessReplay267Moves(benchmark::State& state) { RunScriptProcess(state, GameScript(267)); }
BENCHMARK(BM_ProcessReplay267Moves)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace
