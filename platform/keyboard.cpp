#include "platform/keyboard.h"

#include <deque>

#include "platform/events.h"
#include "platform/input_state.h"

std::deque<std::uint8_t>& KeyBuffer() {
  static std::deque<std::uint8_t> buffer;
  return buffer;
}

bool ReadKey(std::uint8_t& key) {
  std::deque<std::uint8_t>& buffer = KeyBuffer();
  if (CloseRequested() || buffer.empty()) return false;
  key = buffer.front();
  buffer.pop_front();
  return true;
}

void KeyboardPush(std::uint8_t key) { KeyBuffer().push_back(key); }

bool KeyboardHasKey() { return !KeyBuffer().empty(); }
