#pragma once
// The sizes the PostScript procedure set gives a board. Its grid step is a whole number of
// device dots, so the board's size depends a little on the resolution it is drawn for.
#include <string>
#include <vector>

struct BoardGeometry {
  int gridmax = 9;
  int resolution = 600;  // dots per inch the lines are snapped to
  int stepDots = 0;      // dpg: dots per grid step
  double stepPoints = 0;  // upg: points per grid step
};

BoardGeometry GeometryAt(int gridmax, int resolution);
// The grid step before it is made a whole number of dots: the most it can be.
double NominalStepPoints(int gridmax);
// The set-up line's board width in centimetres, and its lines per side.
float RealSizeCm(int gridmax);
int BoardLines(int gridmax);

// The %%BoundingBox of a single diagram's EPS, in points: one board with a grid step of
// margin, grown downwards by the note lines.
struct DiagramBox {
  int llx = 0, lly = 0, urx = 0, ury = 0;
};
DiagramBox BoxFor(int gridmax, int noteLines);

// The notes as the procedure set's comment shows them: broken after ", " into lines no
// wider than the board (2 gridmax grid steps), each line without its trailing blank.
// width gives a text's width in grid steps.
template <typename Width>
std::vector<std::string> WrapNotes(const std::string& text, int gridmax, Width width) {
  std::vector<std::string> lines;
  const auto pieceEnd = [&](std::size_t from) {
    const std::size_t at = text.find(", ", from);
    return at == std::string::npos ? text.size() : at + 2;
  };
  const auto shown = [&](std::size_t from, std::size_t to) {
    std::string line = text.substr(from, to - from);
    if (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
  };
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = pieceEnd(start);
    while (end < text.size() && width(shown(start, pieceEnd(end))) <= 2.0 * gridmax + 0.0001) end = pieceEnd(end);
    lines.push_back(shown(start, end));
    start = end;
  }
  return lines;
}
