// Records the program's runs on random event streams, or compares a build's runs with a
// recording:
//   tavorn_record_runs record FOLDER [--runs N] [--events N] [--seed N] [--shot-every N]
//                                    [--jobs N] [--program PATH]
//   tavorn_record_runs compare FOLDER [--jobs N] [--program PATH]
// record makes FOLDER (it must not exist, or be empty) with one folder a stream (see
// recorded_run.h). compare runs each recorded stream's events again, in a temporary folder,
// and prints every difference; a run that differs is kept there for a look. The exit code
// is 0 when nothing differs, 1 when something does, 2 on a usage or setup error.
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/random_event_streams.h"
#include "tests/recording/recorded_run.h"
#include "tests/recording/run_differences.h"

namespace fs = std::filesystem;

namespace {

struct Settings {
  std::string mode;
  std::string folder;
  int runs = 200;
  int events = 2500;
  std::uint32_t seed = 20261225;
  int shotEvery = 250;
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::string program = TAVORN_BINARY;
};

constexpr const char* Usage =
    "usage: tavorn_record_runs record FOLDER [--runs N] [--events N] [--seed N] [--shot-every N] [--jobs N] "
    "[--program PATH]\n"
    "       tavorn_record_runs compare FOLDER [--jobs N] [--program PATH]\n";

bool ParseNumber(const char* text, long low, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && value >= low;
}

bool Parse(int argc, char** argv, Settings& s) {
  if (argc < 3) return false;
  s.mode = argv[1];
  s.folder = argv[2];
  if (s.mode != "record" && s.mode != "compare") return false;
  for (int i = 3; i < argc; i += 2) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) return false;
    long value = 0;
    if (flag == "--program") s.program = argv[i + 1];
    else if (!ParseNumber(argv[i + 1], flag == "--seed" ? 0 : 1, value)) return false;
    else if (flag == "--jobs") s.jobs = static_cast<int>(value);
    else if (s.mode == "compare") return false;
    else if (flag == "--runs") s.runs = static_cast<int>(value);
    else if (flag == "--events") s.events = static_cast<int>(value);
    else if (flag == "--seed") s.seed = static_cast<std::uint32_t>(value);
    else if (flag == "--shot-every") s.shotEvery = static_cast<int>(value);
    else return false;
  }
  return true;
}

std::string Numbered(const char* prefix, int n, const char* suffix = "") {
  char name[32];
  std::snprintf(name, sizeof name, "%s%04d%s", prefix, n, suffix);
  return name;
}

// The stream with a shot of the screen before its first event, after every `every` events
// and after its last (taken only if the program asks for another event).
std::string WithShots(const std::string& events, int every) {
  int shots = 0;
  std::string script = "shot ../shots/" + Numbered("", shots++, ".png") + "\n";
  int count = 0;
  std::size_t start = 0;
  while (start < events.size()) {
    const std::size_t end = events.find('\n', start);
    const std::size_t stop = end == std::string::npos ? events.size() : end + 1;
    script += events.substr(start, stop - start);
    if (script.back() != '\n') script += '\n';
    start = stop;
    if (++count % every == 0) script += "shot ../shots/" + Numbered("", shots++, ".png") + "\n";
  }
  return script + "shot ../shots/" + Numbered("", shots, ".png") + "\n";
}

// Runs job(i) for every i below count on jobs threads.
template <typename Job>
void ForEachRun(int count, int jobs, Job job) {
  std::atomic<int> next{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < std::min(jobs, count); ++t)
    threads.emplace_back([&] {
      for (int i = next++; i < count; i = next++) job(i);
    });
  for (std::thread& thread : threads) thread.join();
}

int Record(const Settings& s) {
  std::error_code ec;
  if (fs::exists(s.folder, ec) && !fs::is_empty(s.folder, ec)) {
    std::fprintf(stderr, "tavorn_record_runs: %s is not empty\n", s.folder.c_str());
    return 2;
  }
  fs::create_directories(s.folder, ec);
  if (ec) {
    std::fprintf(stderr, "tavorn_record_runs: %s: %s\n", s.folder.c_str(), ec.message().c_str());
    return 2;
  }
  // The streams are drawn in order, one after another from the one seed.
  RandomEventGenerator generator(s.seed);
  std::vector<std::string> dirs;
  for (int i = 0; i < s.runs; ++i) {
    RandomRunModel model;
    const std::string events = generator.Run(s.events, model);
    dirs.push_back((fs::path(s.folder) / Numbered("run-", i)).string());
    fs::create_directories(dirs.back(), ec);
    std::ofstream out(dirs.back() + "/events", std::ios::binary);
    if (ec || !(out << WithShots(events, s.shotEvery))) {
      std::fprintf(stderr, "tavorn_record_runs: %s: cannot be written\n", dirs.back().c_str());
      return 2;
    }
  }
  std::ofstream(fs::path(s.folder) / "settings")
      << "seed " << s.seed << "\nruns " << s.runs << "\nevents " << s.events << "\nshot-every " << s.shotEvery << "\n";
  std::vector<std::string> errors(dirs.size());
  ForEachRun(s.runs, s.jobs, [&](int i) { RunRecorded(s.program, dirs[i], errors[i]); });
  int failed = 0;
  for (std::size_t i = 0; i < dirs.size(); ++i)
    if (!errors[i].empty()) {
      std::fprintf(stderr, "tavorn_record_runs: %s: %s\n", dirs[i].c_str(), errors[i].c_str());
      ++failed;
    }
  if (failed > 0) return 2;
  std::printf("recorded %d runs in %s\n", s.runs, s.folder.c_str());
  return 0;
}

int Compare(const Settings& s) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(s.folder, ec))
    if (entry.is_directory() && entry.path().filename().string().starts_with("run-"))
      names.push_back(entry.path().filename().string());
  if (ec || names.empty()) {
    std::fprintf(stderr, "tavorn_record_runs: %s holds no recorded runs\n", s.folder.c_str());
    return 2;
  }
  std::sort(names.begin(), names.end());
  std::vector<std::vector<std::string>> differences(names.size());
  std::vector<std::string> kept(names.size()), errors(names.size());
  ForEachRun(static_cast<int>(names.size()), s.jobs, [&](int i) {
    std::string dir = (fs::temp_directory_path() / "tavorn-compare-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) {
      errors[i] = "cannot make a temporary folder";
      return;
    }
    std::error_code copyError;
    fs::copy_file(fs::path(s.folder) / names[i] / "events", fs::path(dir) / "events", copyError);
    if (copyError) {
      errors[i] = copyError.message();
    } else if (RunRecorded(s.program, dir, errors[i])) {
      differences[i] = RunDifferences((fs::path(s.folder) / names[i]).string(), dir);
    }
    if (differences[i].empty() && errors[i].empty()) fs::remove_all(dir, copyError);
    else kept[i] = dir;
  });
  int differing = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!errors[i].empty()) std::printf("%s: not run: %s\n", names[i].c_str(), errors[i].c_str());
    for (const std::string& difference : differences[i]) std::printf("%s: %s\n", names[i].c_str(), difference.c_str());
    if (!kept[i].empty()) {
      std::printf("%s: the run now is kept in %s\n", names[i].c_str(), kept[i].c_str());
      ++differing;
    }
  }
  std::printf("compared %zu runs: %d differ\n", names.size(), differing);
  return differing == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!Parse(argc, argv, settings)) {
    std::fputs(Usage, stderr);
    return 2;
  }
  return settings.mode == "record" ? Record(settings) : Compare(settings);
}
