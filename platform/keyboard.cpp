#include "platform/keyboard.h"

#include <deque>

#include "platform/events.h"

namespace {
std::deque<std::uint8_t> buffer;
}

bool ReadKey(std::uint8_t& key) {
  if (CloseRequested()) return false;
  if (buffer.empty()) PumpForKey();
  if (buffer.empty()) return false;
  key = buffer.front();
  buffer.pop_front();
  return true;
}

void KeyboardPush(std::uint8_t key) { buffer.push_back(key); }

bool KeyboardHasKey() { return !buffer.empty(); }

void ResetKeyboard() { buffer.clear(); }
