#pragma once
#include <cstdint>
#include <string>

#include "files/file_system.h"
#include "files/text_file.h"

// Gathers p1..pP and v1..vV into the final files that the four options choose.
// gridmax sizes the PostScript boards. Stops at the first file operation that fails and
// returns it; the files made before it are left as they are.
FileResult AssembleOutput(FileSystem& fs, std::uint32_t variationCount, std::uint32_t mainCount, bool eps,
                          bool printable, bool withComments, bool separateFiles, const std::string& baseName,
                          int gridmax);
