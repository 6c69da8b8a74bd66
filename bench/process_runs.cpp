#include "bench/process_runs.h"

#include <algorithm>
#include <filesystem>

#include "bench/metered_run.h"
#include "bench/scratch_folder.h"

void RunProcess(benchmark::State& state, const std::vector<std::string>& args) {
  ScratchFolder folder;
  long peak = 0;
  int runs = 0;
  for (auto _ : state) {
    const std::string here = "run" + std::to_string(runs++);
    std::filesystem::create_directory(here);
    const ProcessRun run = RunMetered(args, here);
    std::filesystem::remove_all(here);
    if (run.status != 0) {
      state.SkipWithError("the process did not end with status 0");
      return;
    }
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakKilobytes);
  }
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}
