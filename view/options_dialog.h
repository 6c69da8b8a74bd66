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
// Keys until Enter or limit keys; redraw is called with the text after every key.
std::string ReadFieldText(int limit, const std::function<void(const std::string&)>& redraw);
// Leading blanks, an optional sign, decimal digits or "$" and hex digits; a negative value is
// stored as its 16-bit two's complement. Fails on anything else, and on a magnitude past 65535.
bool TryConvertNumberText(const std::string& text, std::uint16_t& value);
