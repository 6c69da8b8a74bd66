#include "platform/keyboard.h"

// Placeholder until the keyboard lands.
bool ReadKey(std::uint8_t&) { return false; }
void KeyboardPush(std::uint8_t) {}
bool KeyboardHasKey() { return false; }
void ResetKeyboard() {}
