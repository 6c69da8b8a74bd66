#pragma once
// Keys from the window as the PC keyboard gave them: control keys as their ASCII codes,
// keys with an extended code as 0 followed by the key's scan code.
#include <SDL_keycode.h>

#include <cstdint>
#include <vector>

// The codes a pressed key gives, appended to keys. Printable keys give nothing here: they
// come as typed text, which follows the keyboard layout and shift.
void AppendKeyCodes(SDL_Keycode key, std::vector<std::uint8_t>& keys);
// The characters of typed UTF-8 text that the program can take (printable ASCII), appended
// to keys; anything else is dropped.
void AppendTypedText(const char* utf8, std::vector<std::uint8_t>& keys);
