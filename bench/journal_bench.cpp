// What the journal adds to each event a run takes: one write(2) of its line, and the
// flush to disk after a save.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <memory>

#include "bench/scratch_folder.h"
#include "platform/journal_backend.h"
#include "platform/journal_file.h"

namespace {

// A live backend with an endless supply of board clicks.
class Clicks final : public Backend {
 public:
  bool NextEvent(WaitFor, InputEvent& event) override {
    event = InputEvent{InputEvent::Kind::Press, 0, 400 + next_ % 7 * 25, 240, 0};
    ++next_;
    return true;
  }
  void Present() override {}
  void SetCursorVisible(bool) override {}

 private:
  int next_ = 0;
};

void BM_JournaledEvent(benchmark::State& state) {
  ScratchFolder folder;
  int fd = -1;
  if (StartJournal(fd)) {
    state.SkipWithError("cannot start the journal");
    return;
  }
  Clicks live;
  const std::unique_ptr<Backend> journal = MakeJournalBackend(live, fd);
  InputEvent event;
  for (auto _ : state) benchmark::DoNotOptimize(journal->NextEvent(WaitFor::Press, event));
  static_cast<void>(EndJournal(fd));
}
BENCHMARK(BM_JournaledEvent);

// A save's flush after a few events were added since the last one.
void BM_JournalSyncAfterTenEvents(benchmark::State& state) {
  ScratchFolder folder;
  int fd = -1;
  if (StartJournal(fd)) {
    state.SkipWithError("cannot start the journal");
    return;
  }
  Clicks live;
  const std::unique_ptr<Backend> journal = MakeJournalBackend(live, fd);
  InputEvent event;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 10; ++i) journal->NextEvent(WaitFor::Press, event);
    state.ResumeTiming();
    journal->Sync();
  }
  static_cast<void>(EndJournal(fd));
}
BENCHMARK(BM_JournalSyncAfterTenEvents)->Unit(benchmark::kMicrosecond);

}  // namespace
