#pragma once
#include <cstdint>

// The first key buffered, without echo; never waits: the keys come as the events are
// delivered. A key with an extended code gives 0 and then its scan code on the next read.
// False when none is buffered, and once a close was requested.
bool ReadKey(std::uint8_t& key);
// A key reported by the backend, appended to the buffer.
void KeyboardPush(std::uint8_t key);
bool KeyboardHasKey();
