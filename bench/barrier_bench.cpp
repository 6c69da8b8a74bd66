// What one save point of a session costs the file system of TMPDIR at the least, in the
// system calls alone: a diagram's file (20 KB) written under a temporary name, its data
// synced, renamed into place, the directory synced, and two lines appended to a journal
// and synced. Each variant orders or overlaps those calls another way, so that the floor
// of a session's barrier on a disk can be set beside what the program pays (run with
// TMPDIR on a disk and on a tmpfs). The counter ms is the mean wall time of one save point.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "bench/scratch_folder.h"

namespace {

enum class Order {
  // The program's order: writeback started, the file's data synced, the rename, the
  // directory synced, then the journal.
  FileDirectoryJournal,
  // The journal synced first, while the file's writeback is under way.
  JournalFirst,
  // The journal synced first as above, and again at the end, as a caller that syncs it
  // after the barrier would: the second finds nothing to write.
  JournalFirstAndAfter,
  // The journal synced by a second thread while the file's data is synced.
  JournalBesideFile,
  // No journal: the file's data, the rename, the directory.
  FileDirectory,
  // The file's data synced, nothing else.
  FileDataOnly,
};

void SavePoints(benchmark::State& state, Order order) {
  ScratchFolder folder;
  const int directory = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int journal = open("journal", O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  const std::string diagram(20000, 'x');
  double seconds = 0;
  int point = 0;
  for (auto _ : state) {
    const std::string temporary = "diagram.tmp";
    const std::string name = "p" + std::to_string(point++ % 6) + ".par";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = write(journal, "click 1 2\nclick 3 4\n", 20) == 20 &&
              write(fd, diagram.data(), diagram.size()) == static_cast<ssize_t>(diagram.size());
    const auto start = std::chrono::steady_clock::now();
    const auto renamed = [&] { return rename(temporary.c_str(), name.c_str()) == 0 && fsync(directory) == 0; };
    switch (order) {
      case Order::FileDirectoryJournal:
        sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        ok = ok && fdatasync(fd) == 0 && renamed() && fdatasync(journal) == 0;
        break;
      case Order::JournalFirst:
        sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        ok = ok && fdatasync(journal) == 0 && fdatasync(fd) == 0 && renamed();
        break;
      case Order::JournalFirstAndAfter:
        sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        ok = ok && fdatasync(journal) == 0 && fdatasync(fd) == 0 && renamed() && fdatasync(journal) == 0;
        break;
      case Order::JournalBesideFile: {
        int journalSynced = -1;
        std::thread beside([&] { journalSynced = fdatasync(journal); });
        const int fileSynced = fdatasync(fd);
        beside.join();
        ok = ok && fileSynced == 0 && journalSynced == 0 && renamed();
        break;
      }
      case Order::FileDirectory:
        ok = ok && fdatasync(fd) == 0 && renamed();
        break;
      case Order::FileDataOnly:
        ok = ok && fdatasync(fd) == 0;
        break;
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(fd);
    if (!ok) {
      state.SkipWithError("a write, sync or rename failed");
      break;
    }
  }
  close(journal);
  close(directory);
  state.counters["ms"] = 1000 * seconds / static_cast<double>(state.iterations());
}

void BM_SavePointFileDirectoryJournal(benchmark::State& state) { SavePoints(state, Order::FileDirectoryJournal); }
void BM_SavePointJournalFirst(benchmark::State& state) { SavePoints(state, Order::JournalFirst); }
void BM_SavePointJournalFirstAndAfter(benchmark::State& state) { SavePoints(state, Order::JournalFirstAndAfter); }
void BM_SavePointJournalBesideFile(benchmark::State& state) { SavePoints(state, Order::JournalBesideFile); }
void BM_SavePointFileDirectory(benchmark::State& state) { SavePoints(state, Order::FileDirectory); }
void BM_SavePointFileDataOnly(benchmark::State& state) { SavePoints(state, Order::FileDataOnly); }
BENCHMARK(BM_SavePointFileDirectoryJournal)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_SavePointJournalFirst)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_SavePointJournalFirstAndAfter)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_SavePointJournalBesideFile)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_SavePointFileDirectory)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_SavePointFileDataOnly)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
