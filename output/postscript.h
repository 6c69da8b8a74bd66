#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "files/text_file.h"

// The header, procedure set and page setup for a board of gridmax 4, 6 or 9. The bounding
// box holds noteLines lines of notes under the board.
void WriteProlog(TextFile& file, int gridmax, int noteLines = 0);
// The %%BoundingBox line of one diagram with noteLines lines of notes.
std::string BoundingBoxLine(int gridmax, int noteLines);
// How many lines the procedure set's comment breaks text into on a board of gridmax.
int NoteLineCount(std::string_view text, int gridmax);
// The most lines that any comment call of a diagram body takes.
int BodyNoteLines(const std::vector<std::string>& body, int gridmax);
void WriteTrailer(TextFile& file, bool eps, bool printable);

// The procedure set (from "save" to the font procedures), for documents of several pages.
std::vector<std::string> ProcedureSetLines();
// The text as the inside of a PostScript string: \ ( ) escaped, other bytes outside 32..126
// as three-digit octal escapes.
std::string PostScriptStringBody(std::string_view text);
