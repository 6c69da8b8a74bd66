#include "output/postscript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

struct BoardSize {
  int gridmax;
  const char* boundingBox;
  const char* setup;
  double realsize;  // centimetres, as in the set-up line
  int side;         // the bounding box's width and height, points
};

// The bounding box is one board plus a grid step of margin; the set-up line gives the lines
// per side and the board's width in centimetres from its first line to its last.
constexpr std::array<BoardSize, 3> BoardSizes{{
    {4, "%%BoundingBox: 0 0 142 142", "9 4 boardinit", 4, 142},
    {6, "%%BoundingBox: 0 0 198 198", "13 6 boardinit", 6, 198},
    {9, "%%BoundingBox: 0 0 187 187", "19 5.94 boardinit", 5.94, 187},
}};

// Times-Italic's advance widths, in thousandths of an em, for the bytes 32 to 126 of the
// standard encoding (the metrics that its twin, NimbusRoman-Italic, shares).
constexpr std::array<int, 95> ItalicWidths{
    250, 333, 420, 500, 500, 833, 778, 333, 333, 333, 500, 675, 250, 333, 250, 278, 500, 500, 500, 500,
    500, 500, 500, 500, 500, 500, 333, 333, 675, 675, 675, 500, 920, 611, 611, 667, 722, 611, 611, 722,
    722, 333, 444, 667, 556, 833, 667, 722, 611, 722, 611, 500, 556, 722, 611, 833, 611, 556, 556, 389,
    278, 389, 422, 500, 333, 500, 500, 444, 500, 444, 278, 500, 500, 278, 278, 444, 278, 722, 500, 500,
    500, 500, 389, 389, 278, 500, 444, 667, 444, 444, 389, 400, 275, 400, 541};
// A byte outside them counts as the widest glyph, so that the box is never too small.
constexpr int WidestItalic = 1085;
constexpr double StringSize = 0.75;

double ItalicWidth(std::string_view text) {
  int thousandths = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    thousandths += byte >= 32 && byte <= 126 ? ItalicWidths[byte - 32] : WidestItalic;
  }
  return thousandths / 1000.0 * StringSize;
}

// The inverse of PostScriptStringBody, for the strings the saves write.
std::string StringText(std::string_view body) {
  std::string text;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] != '\\' || i + 1 >= body.size()) {
      text.push_back(body[i]);
    } else if (body[i + 1] >= '0' && body[i + 1] <= '7') {
      int value = 0;
      std::size_t k = i + 1;
      for (; k < body.size() && k <= i + 3 && body[k] >= '0' && body[k] <= '7'; ++k) value = value * 8 + (body[k] - '0');
      text.push_back(static_cast<char>(value & 0xff));
      i = k - 1;
    } else {
      text.push_back(body[++i]);
    }
  }
  return text;
}

const BoardSize& SizeFor(int gridmax) {
  for (const BoardSize& size : BoardSizes)
    if (size.gridmax == gridmax) return size;
  return BoardSizes.back();
}

// Everything after the header. The save and the procedure set's own dictionary opened
// first are what the trailer's "end" and "restore" close, so an including document gets
// its stacks and its dictionaries back as they were. 72 holds the 67 names defined here
// and by the procedures as they run.
//
// comment breaks its text after ", " into lines no wider than the board, one grid step
// apart, each without its trailing blank: the first piece always, each further one while
// the line still fits. NoteLineCount below breaks it the same way, with the same widths.
constexpr const char* ProcedureSet[] = {
    "save",
    "72 dict begin",
    "/corrections [",
    "  0  0  0  0  0  0  0  0  0 -5",
    "  0 -5 -5 -5 -5 -5 -5 -5 -5  0",
    "  5  0  0  0  0  0  0  0  0  0",
    "  5  0  0  0  0  0  0  0  0  0",
    "  5  0  0  0  0  0  0  0  0  0",
    "  5  0  0  0  0  0  0  0  0  0",
    "  5  0  0  0  0  0  0  0  0  0",
    "  5  0  0  0  0  0  0  0  0  0",
    "  5  0  0  0  0  0  0  0  0  0",
    "  5  0  0  0  0  0  0  0  0 -2",
    "] def",
    "",
    "/boardline 0.01 def",
    "/border 0.07 def",
    "/whiteborder 0.02 def",
    "/blackrad 0.48 def",
    "/whiterad 0.48 def",
    "/hoshirad 0.10 def",
    "/strsize 0.75 def",
    "",
    "/upi 72 def",
    "/cpi 2.54 def",
    "/initdone 0 def",
    "",
    "/lastdx 0 def",
    "/lastdy 0 def",
    "/row 0 def",
    "/col 1 def",
    "/ibg 4 def",
    "/linelength 8.3 cpi mul def",
    "/pagelength 12 cpi mul def",
    "",
    "/dpi { 72 0 matrix defaultmatrix dtransform",
    "  /yres exch def /xres exch def",
    "  xres dup mul yres dup mul add sqrt } def",
    "/dpu { dpi upi div } def",
    "/dpc { dpi mul cpi div } def",
    "/dpg { diawidth 2 gridmax mul div cvi } def",
    "/upg { dpg dpu div } def",
    "",
    "/boardinit {",
    "  /realsize exch def /boardsize exch def",
    "  initdone 0 eq {",
    "    /gap realsize boardsize div ibg mul def",
    "    /rowmax pagelength 3 gap mul sub realsize gap add div cvi def",
    "    /colmax linelength 3 gap mul sub realsize gap add div cvi def",
    "    rowmax 0 eq colmax 0 eq and { /rowmax 1 def /colmax 1 def } if",
    "    /diawidth realsize dpc def",
    "    /gridmax boardsize 1 sub 2 div def",
    "    upg upg scale",
    "    /initdone 1 def",
    "  } if",
    "} def",
    "",
    "/correct {",
    "  dup 0 get dup 48 ge exch 57 le and {",
    "    cvi dup 100 le { 1 sub corrections exch get 100 div } { pop 0 } ifelse",
    "  } { pop 0 } ifelse",
    "} bind def",
    "",
    "/snaptopixel {",
    "  transform round 0.25 add exch round 0.25 add exch itransform",
    "} bind def",
    "",
    "/transboard {",
    "  lastdx neg lastdy neg translate",
    "  row rowmax lt {",
    "    /row row 1 add def",
    "  } {",
    "    col colmax lt {",
    "      /col col 1 add def /row 1 def",
    "    } {",
    "      gsave showpage grestore",
    "      /row 1 def /col 1 def",
    "    } ifelse",
    "  } ifelse",
    "  /lastdx 2 gridmax mul 1 add ibg add col 1 sub mul gridmax add 1 add def",
    "  /lastdy 2 gridmax mul 1 add ibg add row 1 sub mul gridmax add 1 add def",
    "  lastdx lastdy translate",
    "} bind def",
    "",
    "/hoshipos {",
    "  gridmax 9 eq { 6 } { gridmax 6 eq { 3 } { 2 } ifelse } ifelse",
    "} bind def",
    "",
    "/hoshipoint {",
    "  newpath hoshirad 0 360 arc 0 setgray fill",
    "} def",
    "",
    "/hoshi {",
    "  0 0 hoshipoint",
    "  hoshipos hoshipos hoshipoint",
    "  hoshipos neg hoshipos hoshipoint",
    "  hoshipos hoshipos neg hoshipoint",
    "  hoshipos neg hoshipos neg hoshipoint",
    "  gridmax 9 eq {",
    "    0 hoshipos hoshipoint",
    "    0 hoshipos neg hoshipoint",
    "    hoshipos 0 hoshipoint",
    "    hoshipos neg 0 hoshipoint",
    "  } if",
    "} def",
    "",
    "/board {",
    "  transboard",
    "  0 setgray boardline setlinewidth newpath",
    "  gridmax neg 1 gridmax {",
    "    gridmax neg snaptopixel moveto",
    "    0 2 gridmax mul snaptopixel rlineto",
    "  } for",
    "  gridmax neg 1 gridmax {",
    "    gridmax neg exch snaptopixel moveto",
    "    2 gridmax mul 0 snaptopixel rlineto",
    "  } for",
    "  stroke",
    "  border setlinewidth newpath",
    "  gridmax neg gridmax snaptopixel moveto gridmax neg gridmax neg snaptopixel lineto",
    "  gridmax neg gridmax neg snaptopixel moveto gridmax gridmax neg snaptopixel lineto",
    "  gridmax gridmax neg snaptopixel moveto gridmax gridmax snaptopixel lineto",
    "  gridmax gridmax snaptopixel moveto gridmax neg gridmax snaptopixel lineto",
    "  stroke",
    "  hoshi",
    "} def",
    "",
    "/ws {",
    "  gsave newpath neg whiterad 0 360 arc",
    "  gsave 1 setgray fill grestore",
    "  0 setgray whiteborder setlinewidth stroke grestore",
    "} bind def",
    "",
    "/bs {",
    "  gsave newpath neg blackrad 0 360 arc 0 setgray fill grestore",
    "} bind def",
    "",
    "/whatsize {",
    "  stringwidth pop /sw exch def",
    "  sw strsize gt { strsize sw div 1 scale } if",
    "} bind def",
    "",
    "/centerstrn {",
    "  sw 2 div neg strsize 2 div 0.1 sub neg moveto",
    "  dup correct 0 rmoveto show",
    "} bind def",
    "",
    "/wst {",
    "  gsave 2 copy ws neg translate",
    "  whitefont dup whatsize 0 setgray centerstrn grestore",
    "} bind def",
    "",
    "/bst {",
    "  gsave 2 copy bs neg translate",
    "  blackfont dup whatsize 1 setgray centerstrn grestore",
    "} bind def",
    "",
    "/centersign {",
    "  sw 2 div neg strsize 2 div 0.1 sub neg moveto show",
    "} bind def",
    "",
    "/fs {",
    "  gsave neg translate",
    "  newpath 0 0 whiterad 0 360 arc 1 setgray fill",
    "  fieldfont dup whatsize 0 setgray centersign grestore",
    "} bind def",
    "",
    "/ps {",
    "  gsave /ycoor exch def /xcoor exch def /color exch def",
    "  xcoor ycoor color 0 eq { ws } { bs } ifelse",
    "  xcoor ycoor neg translate",
    "  0.06 setlinewidth color setgray newpath",
    "  -0.2 0 moveto 0.2 0 lineto 0 -0.2 moveto 0 0.2 lineto stroke grestore",
    "} bind def",
    "",
    "/ms {",
    "  gsave /ycoor exch def /xcoor exch def /color exch def",
    "  xcoor ycoor color 0 eq { ws } { bs } ifelse",
    "  xcoor ycoor neg translate",
    "  0.06 setlinewidth color setgray newpath",
    "  -0.2 0 moveto 0.2 0 lineto stroke grestore",
    "} bind def",
    "",
    "/ts {",
    "  gsave /ycoor exch def /xcoor exch def /color exch def",
    "  xcoor ycoor color 0 eq { ws } { bs } ifelse",
    "  xcoor ycoor neg translate",
    "  0.04 setlinewidth color setgray newpath",
    "  -0.2353 -0.175 moveto 0.4706 0 rlineto -0.2353 0.5 rlineto closepath stroke grestore",
    "} bind def",
    "",
    "/comment {",
    "  comntfont /ctext exch def",
    "  /cy gridmax 2 add neg def",
    "  /ci 0 def",
    "  {",
    "    ci ctext length ge { exit } if",
    "    /cj ci def",
    "    {",
    "      ctext cj ctext length cj sub getinterval (, ) search",
    "      { pop pop length ctext length exch sub } { pop ctext length } ifelse",
    "      /ce exch def",
    "      ctext ci ce ci sub getinterval",
    "      dup length 0 gt { dup dup length 1 sub get 32 eq { 0 1 index length 1 sub getinterval } if } if",
    "      cj ci gt { dup stringwidth pop 2 gridmax mul 0.0001 add gt { pop exit } if } if",
    "      /cline exch def /cj ce def",
    "      cj ctext length ge { exit } if",
    "    } loop",
    "    cline dup stringwidth pop 2 div neg cy moveto show",
    "    /cy cy 1 sub def /ci cj def",
    "  } loop",
    "} bind def",
    "",
    "/unresolved {",
    "  comntfont dup stringwidth pop 2 div neg gridmax 3 add neg moveto",
    "} bind def",
    "",
    "/blackfont { /Helvetica-Bold findfont strsize scalefont setfont } bind def",
    "/whitefont { /Helvetica findfont strsize scalefont setfont } bind def",
    "/fieldfont { /Helvetica findfont strsize scalefont setfont } bind def",
    "/comntfont { /Times-Italic findfont strsize scalefont setfont } bind def",
};

}  // namespace

int NoteLineCount(std::string_view text, int gridmax) {
  const auto pieceEnd = [&](std::size_t from) {
    const std::size_t at = text.find(", ", from);
    return at == std::string_view::npos ? text.size() : at + 2;
  };
  const auto shown = [&](std::size_t from, std::size_t to) {
    std::string_view line = text.substr(from, to - from);
    if (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    return line;
  };
  int lines = 0;
  for (std::size_t start = 0; start < text.size(); ++lines) {
    std::size_t end = pieceEnd(start);
    while (end < text.size() && ItalicWidth(shown(start, pieceEnd(end))) <= 2.0 * gridmax + 0.0001) end = pieceEnd(end);
    start = end;
  }
  return lines;
}

int BodyNoteLines(const std::vector<std::string>& body, int gridmax) {
  int most = 0;
  constexpr std::string_view call = ") comment";
  for (const std::string& line : body)
    if (line.size() > call.size() && line.front() == '(' && line.ends_with(call))
      most = std::max(most, NoteLineCount(StringText(std::string_view(line).substr(1, line.size() - 1 - call.size())), gridmax));
  return most;
}

std::string BoundingBoxLine(int gridmax, int noteLines) {
  const BoardSize& size = SizeFor(gridmax);
  if (noteLines <= 0) return size.boundingBox;
  // The last line's baseline lies noteLines grid steps below the box's bottom edge; half
  // a step more holds its descenders.
  const int below = static_cast<int>(std::ceil((noteLines + 0.5) * NominalEpsStepPoints(gridmax)));
  const int side = size.side;
  return "%%BoundingBox: 0 -" + std::to_string(below) + " " + std::to_string(side) + " " + std::to_string(side);
}

std::vector<std::string> ProcedureSetLines() { return {std::begin(ProcedureSet), std::end(ProcedureSet)}; }

std::string BoardSetupLine(int gridmax) { return SizeFor(gridmax).setup; }

double NominalEpsStepPoints(int gridmax) { return SizeFor(gridmax).realsize / 2.54 * 72 / (2 * gridmax); }

void WriteProlog(TextFile& file, int gridmax, int noteLines) {
  const BoardSize& size = SizeFor(gridmax);
  WriteLine(file, "%!PS-Adobe-2.0 EPSF-2.0");
  WriteLine(file, BoundingBoxLine(gridmax, noteLines));
  WriteLine(file, "%%DocumentFonts: Helvetica Helvetica-Bold Times-Italic");
  WriteLine(file, "%%Title: Go board diagram");
  WriteLine(file, "%%Creator: Taskerholm");
  WriteLine(file, "%%CreationDate: 19-Jan-93");
  WriteLine(file, "%%Pages: 1");
  WriteLine(file, "%%EndComments");
  for (const char* line : ProcedureSet) WriteLine(file, line);
  WriteLine(file, "%%EndProlog");
  WriteLine(file, "%%Page: 1 1");
  WriteLine(file, "");
  WriteLine(file, size.setup);
  WriteLine(file, "");
}

void WriteTrailer(TextFile& file, bool eps, bool printable) {
  if (!eps) return;
  if (printable) WriteLine(file, "showpage");
  WriteLine(file, "");
  WriteLine(file, "%%Trailer");
  WriteLine(file, "");
  WriteLine(file, "end");
  WriteLine(file, "restore");
}

std::string PostScriptStringBody(std::string_view text) {
  std::string body;
  body.reserve(text.size());
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '\\' || ch == '(' || ch == ')') {
      body.push_back('\\');
      body.push_back(ch);
    } else if (byte < 32 || byte > 126) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\%03o", byte);
      body.append(escape);
    } else {
      body.push_back(ch);
    }
  }
  return body;
}
