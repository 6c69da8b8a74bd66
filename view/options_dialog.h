#pragma once
#include "view/screen_state.h"
#include <cstdint>
#include <functional>
#include <string>

#include "model/options.h"

// Modal until "OK" (or a close, which acts as "OK"); edits options in place, sets the
// screen's gridmax and clears the screen.
void RunOptionsDialog(ScreenState& screen, Options& options);
void DrawFilenameField(ScreenState& screen, const std::string& name, bool epsOutput);
// What a field keeps of the keys typed: every character, or (a file name) every character
// but the extended keys (a 0 and its scan code), which would put a NUL byte into the name.
enum class FieldKeys { Any, FileName };
// Keys until Enter or limit keys (a key with an extended code counts as two); redraw is
// called with the text after every key.
std::string ReadFieldText(int limit, const std::function<void(const std::string&)>& redraw,
                          FieldKeys keys = FieldKeys::Any);
// Leading blanks, an optional sign, decimal digits or "$" and hex digits; a negative value is
// stored as its 16-bit two's complement. Fails on anything else, and on a magnitude past 65535.
bool TryConvertNumberText(const std::string& text, std::uint16_t& value);
