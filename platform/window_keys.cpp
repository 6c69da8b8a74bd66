/*
 * Turns SDL key codes and typed text into key bytes at the end of the caller's list. A table
 * covers the control and extended keys, while printable characters pass through as their own byte
 * values.
 */
#include "platform/window_keys.h"

namespace {

struct KeyCodes {
  SDL_Keycode key;
  std::uint8_t code;
  bool extended;  // true: 0, then code as a scan code
};

// A key that is not listed here appends nothing. Keep each key to one row, since the search stops
// at the first match.
constexpr KeyCodes KeyTable[] = {
    {SDLK_RETURN, 13, false}, {SDLK_KP_ENTER, 13, false}, {SDLK_BACKSPACE, 8, false},
    {SDLK_ESCAPE, 27, false}, {SDLK_TAB, 9, false},

    {SDLK_F1, 59, true},      {SDLK_F2, 60, true},        {SDLK_F3, 61, true},
    {SDLK_F4, 62, true},      {SDLK_F5, 63, true},        {SDLK_F6, 64, true},
    {SDLK_F7, 65, true},      {SDLK_F8, 66, true},        {SDLK_F9, 67, true},
    {SDLK_F10, 68, true},     {SDLK_HOME, 71, true},      {SDLK_UP, 72, true},
    {SDLK_PAGEUP, 73, true},  {SDLK_LEFT, 75, true},      {SDLK_RIGHT, 77, true},
    {SDLK_END, 79, true},     {SDLK_DOWN, 80, true},      {SDLK_PAGEDOWN, 81, true},
    {SDLK_INSERT, 82, true},  {SDLK_DELETE, 83, true},
};

}  // namespace

void AppendKeyCodes(SDL_Keycode key, std::vector<std::uint8_t>& keys) {
  for (const KeyCodes& entry : KeyTable) {
    if (entry.key != key) continue;
    // The 0 has to come before the code: F1 appends 0, 59, but Return just 13.
    if (entry.extended) keys.push_back(0);
    keys.push_back(entry.code);
    return;
  }
}

void AppendTypedText(const char* utf8, std::vector<std::uint8_t>& keys) {
  // Text ends at its zero byte, so utf8 must not be null. Control characters and 0x7F are dropped
  // as well.
  for (const char* p = utf8; *p != '\0'; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    // Bytes of a multi-byte sequence are all 0x80 or above, so they drop out here too.
    if (byte >= 0x20 && byte < 0x7F) keys.push_back(byte);
  }
}
