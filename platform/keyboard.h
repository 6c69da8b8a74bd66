#pragma once
#include <cstdint>

// One key, waiting for it, without echo. A key with an extended code gives 0 and then its
// scan code on the next read. False, at once, once a close was requested.
bool ReadKey(std::uint8_t& key);
// A key reported by the backend, appended to the buffer.
void KeyboardPush(std::uint8_t key);
bool KeyboardHasKey();
