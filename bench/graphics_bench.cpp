#include <benchmark/benchmark.h>

#include <vector>

#include "platform/graphics.h"
#include "tests/hooks/platform_hooks.h"

namespace {

void StartGraphics() {
  ResetGraphics();
  int driver = 0, mode = 0;
  InitGraph(driver, mode, "");
}

void FullScreenBar(benchmark::State& state) {
  StartGraphics();
  int colour = 0;
  for (auto _ : state) {
    SetFillStyle(SolidFill, ++colour & 15);
    Bar(0, 0, ScreenWidth - 1, ScreenHeight - 1);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(FullScreenBar);

void StoneDisc(benchmark::State& state) {
  StartGraphics();
  SetFillStyle(SolidFill, 15);
  SetColor(0);
  for (auto _ : state) {
    FillEllipse(400, 240, 9, 9);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(StoneDisc);

void PromptLineText(benchmark::State& state) {
  StartGraphics();
  SetTextStyle(SmallFont, HorizDir, 4);
  SetUserCharSize(1, 1, 1, 1);
  SetTextJustify(LeftText, TopText);
  SetColor(15);
  for (auto _ : state) {
    OutTextXY(32, 158, "Enter label; enter ");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(PromptLineText);

void BlankPointSaveRestore(benchmark::State& state) {
  StartGraphics();
  std::vector<unsigned char> image(ImageSize(389, 229, 411, 251));
  for (auto _ : state) {
    GetImage(389, 229, 411, 251, image.data());
    PutImage(414, 229, image.data(), CopyPut);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BlankPointSaveRestore);

}  // namespace
