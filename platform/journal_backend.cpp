/*
 * Puts two layers over a backend. The recording one takes an event from the inner backend, turns
 * it into a line with JournalLine and writes that line before returning the event. The replaying
 * one serves a stored list in order and turns to the live backend once the list is used up.
 */
#include "platform/journal_backend.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/run_end.h"
#include "platform/journal_file.h"
#include "platform/shown_text.h"

namespace {

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // write may take only part of the text, so the loop goes on from done; an interrupted call
    // wrote nothing and is simply repeated.
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw SystemFileFailure("write", JournalName, errno);
    }
    done += static_cast<std::size_t>(n);
  }
}

class JournalBackend final : public ForwardingBackend {
 public:
  JournalBackend(Backend& inner, int fd) : ForwardingBackend(inner), fd_(fd) {}

  bool NextEvent(WaitFor purpose, InputEvent& event) override {
    for (;;) {
      // When the inner backend gives nothing, nothing is recorded, so a replay does not reproduce
      // empty waits.
      if (!inner().NextEvent(purpose, event)) return false;
      if (event.kind != InputEvent::Kind::Drop || event.file.find_first_of("\r\n") == std::string::npos) break;
      // A line of the journal cannot hold the name: the drop is not taken at all, so that
      // the replay of the journal does what this run does.
      std::fprintf(stderr, "tavorn: cannot take the dropped file %s: its name holds a line break\n",
                   ShownText(event.file).c_str());
    }
    WriteAll(fd_, JournalLine(event));
    return true;
  }
  // The journal reaches the disk before the inner backend syncs; if the flush throws, the inner
  // Sync is not called.
  void Sync() override {
    if (fdatasync(fd_) != 0) throw SystemFileFailure("sync", JournalName, errno);
    inner().Sync();
  }

 private:
  int fd_;
};

class ReplayBackend final : public ForwardingBackend {
 public:
  ReplayBackend(std::vector<InputEvent> events, Backend& live) : ForwardingBackend(live), events_(std::move(events)) {}

  bool NextEvent(WaitFor purpose, InputEvent& event) override {
    // Stored events are handed out whatever purpose is waited for, as their order alone decides.
    if (next_ < events_.size()) {
      event = events_[next_++];
      return true;
    }
    return inner().NextEvent(purpose, event);
  }

 private:
  std::vector<InputEvent> events_;
  std::size_t next_ = 0;
};

}  // namespace

std::string JournalLine(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::Press:
      return std::string(event.button == 0 ? "click " : "rclick ") + std::to_string(event.x) + " " +
             std::to_string(event.y) + "\n";
    case InputEvent::Kind::Key:
      return "key " + std::to_string(event.key) + "\n";
    case InputEvent::Kind::Drop:
      return "drop " + event.file + "\n";
    case InputEvent::Kind::Close:
      break;
  }
  return "close\n";
}

std::unique_ptr<Backend> MakeJournalBackend(Backend& inner, int fd) {
  return std::make_unique<JournalBackend>(inner, fd);
}

std::unique_ptr<Backend> MakeReplayBackend(std::vector<InputEvent> events, Backend& live) {
  return std::make_unique<ReplayBackend>(std::move(events), live);
}
