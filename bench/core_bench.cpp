// The game core: a whole game through the main loop's commands, a large capture, and
// variations entered and left, nested 1,000 deep.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/board_model.h"
#include "core/captures.h"
#include "core/game.h"
#include "core/options.h"
#include "core/variation.h"

namespace {

// Saves write files: the benchmarks run in a temporary folder of their own.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tavorn-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    path_ = tmpl;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScratchFolder() {
    std::filesystem::current_path(previous_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// 250 board clicks on distinct points of a 19x19 board in a fixed pseudo-random order; a
// click on a point occupied by then places nothing, as in the real loop.
std::vector<std::pair<int, int>> GameClicks() {
  std::vector<std::pair<int, int>> points;
  for (int c = -9; c <= 9; ++c) {
    for (int r = -9; r <= 9; ++r) points.emplace_back(c, r);
  }
  std::mt19937 random(250);
  std::shuffle(points.begin(), points.end(), random);
  points.resize(250);
  return points;
}

void ClickAt(int column, int row) {
  Game.clickedColumn = static_cast<std::int8_t>(column);
  Game.clickedRow = static_cast<std::int8_t>(row);
  Game.lastColumn = Game.clickedColumn;
  Game.lastRow = Game.clickedRow;
  DoMainCommand(BoardClickCode);
}

void BM_Replay250MoveGame(benchmark::State& state) {
  ScratchFolder folder;
  const auto clicks = GameClicks();
  for (auto _ : state) {
    ResetGame();
    GameOptions.autosaveOn = false;
    for (const auto& [c, r] : clicks) ClickAt(c, r);
    benchmark::DoNotOptimize(Game.nextMove);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(clicks.size()));
  state.counters["per_move"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(clicks.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Replay250MoveGame)->Unit(benchmark::kMicrosecond);

// A 10x10 white block surrounded by black but for one point, which black then fills.
void BM_Capture100StoneGroup(benchmark::State& state) {
  GameOptions = Options{};
  PointGrid chain;
  PointGrid top;
  MarkList marks;
  RecordStore store;
  std::vector<StoneRecord*> white;
  for (int c = -6; c <= 5; ++c) {
    for (int r = -6; r <= 5; ++r) {
      const bool inside = c >= -5 && c <= 4 && r >= -5 && r <= 4;
      const bool corner = (c == -6 || c == 5) && (r == -6 || r == 5);
      if (corner || (c == -6 && r == 0)) continue;
      PlaceStone(store, chain, top, 1, inside ? White : Black, 1, c, r);
      if (inside) white.push_back(top(c, r));
    }
  }
  PlaceStone(store, chain, top, 2, Black, 0, -6, 0);
  for (auto _ : state) {
    state.PauseTiming();
    for (StoneRecord* stone : white) stone->captured = 0;
    state.ResumeTiming();
    CheckCaptures(top, -6, 0);
  }
  if (white.size() != 100 || white.front()->captured != 1) state.SkipWithError("the group was not captured");
}
BENCHMARK(BM_Capture100StoneGroup)->Unit(benchmark::kMicrosecond);

// A full 19x19 position of setup stones, no capture check: a checkerboard of both colours.
void FillBoard() {
  ResetGame();
  GameOptions.autosaveOn = false;
  for (int c = -9; c <= 9; ++c) {
    for (int r = -9; r <= 9; ++r) {
      PlaceStone(Game.records, Game.chain, Game.top, Game.setupCounter++, (c + r) % 2 == 0 ? Black : White, 1,
                 c, r);
    }
  }
  Game.lastColumn = 3;
  Game.lastRow = -2;
}

// RunVariation on a full board: build, take-back, redraw, the loop's first poll (a close
// or Stop), the final save.
void BM_EnterAndLeaveVariation(benchmark::State& state) {
  ScratchFolder folder;
  FillBoard();
  for (auto _ : state) {
    RunVariation(Game.chain, Game.top, ColourOfMove(Game.nextMove));
  }
  state.counters["saves"] = static_cast<double>(Game.variationDiagramCount);
}
BENCHMARK(BM_EnterAndLeaveVariation)->Unit(benchmark::kMicrosecond);

}  // namespace
