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

// Pieces of the prolog for documents of several pages: the procedure set (from "save" to
// the font procedures), the board set-up line, and the grid step in points before the
// procedure set makes it a whole number of device dots, the most it can be.
std::vector<std::string> ProcedureSetLines();
std::string BoardSetupLine(int gridmax);
double NominalEpsStepPoints(int gridmax);
// The text as the inside of a PostScript string: \ ( ) escaped, other bytes outside 32..126
// as three-digit octal escapes.
std::string PostScriptStringBody(std::string_view text);
