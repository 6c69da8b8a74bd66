#pragma once
#include <string>
#include <string_view>

#include "files/text_file.h"

// The header, procedure set and page setup for a board of gridmax 4, 6 or 9.
void WriteProlog(TextFile& file, int gridmax);
void WriteTrailer(TextFile& file, bool eps, bool printable);
// The text as the inside of a PostScript string: \ ( ) escaped, other bytes outside 32..126
// as three-digit octal escapes.
std::string PostScriptStringBody(std::string_view text);
