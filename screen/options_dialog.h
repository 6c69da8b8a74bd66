#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/options.h"

// Modal until "OK" (or a close, which acts as "OK"); edits options in place, sets the
// screen's gridmax and clears the screen.
void RunOptionsDialog(Options& options);
void DrawFilenameField(const std::string& name, bool epsOutput);
// Keys until Enter or limit keys; redraw is called with the text after every key.
std::string ReadFieldText(int limit, const std::function<void(const std::string&)>& redraw);
// Leading blanks, an optional sign, decimal digits or "$" and hex digits; stored as 16 bits.
bool TryConvertNumberText(const std::string& text, std::uint16_t& value);
