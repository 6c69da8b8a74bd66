#pragma once
// A backend for in-process tests: hands out queued events and records what the program
// asked of it. Installs itself as the current backend for its lifetime.
#include <deque>
#include <vector>

#include "platform/backend.h"
#include "platform/mouse_driver.h"

class FakeBackend final : public Backend {
 public:
  FakeBackend() { SetBackend(this); }
  ~FakeBackend() override { SetBackend(nullptr); }
  FakeBackend(const FakeBackend&) = delete;
  FakeBackend& operator=(const FakeBackend&) = delete;

  void Press(int x, int y, int button = 0) { queue.push_back(InputEvent{InputEvent::Kind::Press, button, x, y, 0}); }
  void Key(std::uint8_t key) { queue.push_back(InputEvent{InputEvent::Kind::Key, 0, 0, 0, key}); }
  void Close() { queue.push_back(InputEvent{}); }

  // The first missesBeforeNext waits for a press run out of patience (false). With the
  // queue empty, a wait for a press runs out of patience (false) unless
  // closeWhenDry; a wait for a key, which a window would never end, gets a close.
  bool NextEvent(WaitFor purpose, InputEvent& event) override {
    ++pulls;
    waits.push_back(Wait{purpose, MouseVisibility()});
    if (purpose == WaitFor::Press && missesBeforeNext > 0) {
      --missesBeforeNext;
      return false;
    }
    if (queue.empty()) {
      if (purpose == WaitFor::Press && !closeWhenDry) return false;
      event = InputEvent{};
      return true;
    }
    event = queue.front();
    queue.pop_front();
    return true;
  }
  void Present() override { ++presents; }
  void SetCursorVisible(bool visible) override { cursorChanges.push_back(visible); }

  std::deque<InputEvent> queue;
  bool closeWhenDry = false;
  int missesBeforeNext = 0;
  int pulls = 0;
  int presents = 0;
  std::vector<bool> cursorChanges;
  // Every wait for an event, with the mouse driver's visibility counter at that moment.
  struct Wait {
    WaitFor purpose;
    int visibility;
  };
  std::vector<Wait> waits;
};
