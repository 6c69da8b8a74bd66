#pragma once
// Text from outside the program (a file's name, a word of a script or of the journal) as a
// message on standard error quotes it.
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t ShownTextLimit = 240;

// Each control byte as a backslash and three octal digits, so that the message stays one
// line and sends the terminal no escape sequence; cut after limit bytes (at the start of a
// character) with "...".
std::string ShownText(std::string_view text, std::size_t limit = ShownTextLimit);
