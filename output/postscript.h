#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "files/text_file.h"
#include "geometry/board_geometry.h"

// The header, procedure set and page setup for a board of gridmax 4, 6 or 9. The bounding
// box holds the region shown and noteLines lines of notes under it.
void WriteProlog(TextFile& file, int gridmax, int noteLines = 0);
void WriteProlog(TextFile& file, int gridmax, int noteLines, const BoardRegion& region, int coordSides = 0);
// The %%BoundingBox line of one diagram with noteLines lines of notes.
std::string BoundingBoxLine(int gridmax, int noteLines);
std::string BoundingBoxLine(int gridmax, int noteLines, const BoardRegion& region, int coordSides = 0);
// How many lines the procedure set's comment breaks text into on a board of gridmax (under
// the whole board), or under a part of it widthSteps wide.
int NoteLineCount(std::string_view text, int gridmax);
int NoteLineCountUnder(std::string_view text, double widthSteps);
// The most lines that any comment call of a diagram body takes, under the region it shows.
int BodyNoteLines(const std::vector<std::string>& body, int gridmax);

// The call that begins a diagram showing region: "board" for the whole board, else
// "L T R B cropboard", and "L T R B S coordboard" with coordinates on the sides S.
// BodyRegion reads the region back from a diagram body (the whole board when the body
// begins with board), BodyCoordSides the sides.
std::string BoardCall(const BoardRegion& region, int gridmax, int coordSides = 0);
BoardRegion BodyRegion(const std::vector<std::string>& body, int gridmax);
int BodyCoordSides(const std::vector<std::string>& body);
void WriteTrailer(TextFile& file, bool eps, bool printable);

// The procedure set (from "save" to the font procedures), for documents of several pages.
std::vector<std::string> ProcedureSetLines();
// The text as the inside of a PostScript string: \ ( ) escaped, other bytes outside 32..126
// as three-digit octal escapes.
std::string PostScriptStringBody(std::string_view text);
