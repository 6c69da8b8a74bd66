// The input path of a scripted run: reading a long script, and a mouse query that pumps
// one click out of the timeline.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/mouse_driver.h"
#include "platform/script_backend.h"
#include "view/mouse.h"
#include "tests/hooks/platform_hooks.h"

namespace {

std::string LongScript(int clicks) {
  std::string script = "# a long game\n";
  for (int i = 0; i < clicks; ++i) {
    script += "click " + std::to_string(175 + (i * 25) % 450) + " " + std::to_string(15 + (i * 75) % 450) + "\n";
    if (i % 50 == 0) script += "type comment\n";
  }
  return script;
}

void BM_ParseScript10000Clicks(benchmark::State& state) {
  const std::string script = LongScript(10000);
  for (auto _ : state) {
    std::istringstream in(script);
    std::vector<ScriptItem> items;
    std::string error;
    benchmark::DoNotOptimize(TryParseScript(in, items, error));
    benchmark::DoNotOptimize(items.data());
  }
}
BENCHMARK(BM_ParseScript10000Clicks)->Unit(benchmark::kMillisecond);

// A board click as the command loop sees it: a query that finds no press and pumps one.
void BM_QueryPumpsOneClick(benchmark::State& state) {
  std::vector<ScriptItem> items;
  std::string error;
  std::istringstream in(LongScript(100000));
  TryParseScript(in, items, error);
  for (auto _ : state) {
    state.PauseTiming();
    ResetInput();
    std::unique_ptr<Backend> backend = MakeScriptBackend(items, [](const std::string&, std::string&) { return true; });
    SetBackend(backend.get());
    state.ResumeTiming();
    std::int8_t column = 0;
    std::int8_t row = 0;
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(WaitBoardClick(column, row));
    state.PauseTiming();
    SetBackend(nullptr);
    backend.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  ResetInput();
}
BENCHMARK(BM_QueryPumpsOneClick)->Unit(benchmark::kMicrosecond);

}  // namespace
