#pragma once
#include <string>
#include <string_view>

// Text values: a backslash takes the next byte literally, a backslash before a line break
// (a soft line break) removes both, white space other than line breaks becomes a blank, and
// line breaks become '\n'.
std::string DecodeText(std::string_view raw);
// As DecodeText, but line breaks become blanks too.
std::string DecodeSimpleText(std::string_view raw);
// The raw value that decodes to text: '\' and ']' escaped (':' too when compose part).
std::string EscapeValue(std::string_view text, bool composePart = false);
// Splits a compose value "a:b" at its first unescaped ':'; false when there is none.
bool SplitCompose(std::string_view raw, std::string_view& first, std::string_view& second);
// Text read from a file as an error message quotes it: each control byte as a backslash and
// three octal digits, so that the message stays one line and sends a terminal nothing, and
// cut after limit bytes (at a character's start) with "...".
std::string ShownInMessage(std::string_view text, std::size_t limit = 240);
