#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/events.h"
#include "platform/graphics.h"
#include "screen/board_view.h"
#include "screen/panel.h"
#include "screen/screen_state.h"
#include "screen/startup.h"

namespace {

void StartScreenAt(std::int8_t g) {
  ResetInput();
  ResetGraphics();
  StartScreen();
  ScreenGridmax = g;
  ShowFirstScreen();
}

// A full 19x19 board of numbered stones, alternating colours, numbers past 100.
struct FullBoard {
  PointGrid grid;
  RecordStore store;
  FullBoard() {
    for (int c = -9; c <= 9; ++c) {
      for (int r = -9; r <= 9; ++r) {
        const auto n = static_cast<std::uint16_t>(store.records.size() + 1);
        store.records.push_back({n, static_cast<Colour>(n & 1), 0, 0, 0, nullptr});
        grid(c, r) = &store.records.back();
      }
    }
  }
};

void BM_DrawScreenFull19x19(benchmark::State& state) {
  StartScreenAt(9);
  FullBoard board;
  MarkList marks;
  for (auto _ : state) DrawScreen(board.grid, marks, 0, true);
}
BENCHMARK(BM_DrawScreenFull19x19);

void BM_DrawStone(benchmark::State& state) {
  StartScreenAt(9);
  std::uint16_t n = 1;
  for (auto _ : state) {
    DrawStone(n, static_cast<Colour>(n & 1), 0, 3, -4, true);
    ++n;
  }
}
BENCHMARK(BM_DrawStone);

void BM_ErasePoint(benchmark::State& state) {
  StartScreenAt(9);
  for (auto _ : state) ErasePoint(3, -4);
}
BENCHMARK(BM_ErasePoint);

void BM_ShowPromptThreePieces(benchmark::State& state) {
  StartScreenAt(9);
  for (auto _ : state) ShowPrompt("Enter label; enter +,-,\\ to mark a stone");
}
BENCHMARK(BM_ShowPromptThreePieces);

}  // namespace
