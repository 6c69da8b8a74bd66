#pragma once
// The loop of the whole-process benchmarks that time one program alone.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// Runs args once per iteration under the meter, each run in an empty folder of its own
// (replacing the files of an earlier run would add the file system's truncation work to
// every run), all of them in a scratch folder under TMPDIR. The iteration's time is the
// process's wall time; peak_MB is the largest peak memory of a run.
void RunProcess(benchmark::State& state, const std::vector<std::string>& args);
