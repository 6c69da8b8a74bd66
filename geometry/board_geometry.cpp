#include "geometry/board_geometry.h"

#include <cmath>

float RealSizeCm(int gridmax) { return gridmax == 4 ? 4.0f : gridmax == 6 ? 6.0f : 5.94f; }
int BoardLines(int gridmax) { return 2 * gridmax + 1; }
double NominalStepPoints(int gridmax) { return RealSizeCm(gridmax) / 2.54 * 72 / (2 * gridmax); }

std::string BoardSetupLine(int gridmax) {
  const char* size = gridmax == 4 ? "4" : gridmax == 6 ? "6" : "5.94";
  return std::to_string(BoardLines(gridmax)) + " " + size + " boardinit";
}

BoardGeometry GeometryAt(int gridmax, int resolution) {
  BoardGeometry g;
  g.gridmax = gridmax;
  g.resolution = resolution;
  // As dpc and dpg compute it, in the single precision of PostScript's reals, so that the
  // whole number of dots comes out the same where the quotient is close to one.
  const float dpi = static_cast<float>(resolution);
  const float diawidth = RealSizeCm(gridmax) * dpi / 2.54f;
  g.stepDots = static_cast<int>(diawidth / static_cast<float>(2 * gridmax));
  g.stepPoints = g.stepDots / (resolution / 72.0);
  return g;
}

BoardRegion WholeBoard(int gridmax) { return {-gridmax, -gridmax, gridmax, gridmax}; }

bool ValidRegion(const BoardRegion& r, int gridmax) {
  const auto on = [&](int v) { return v >= -gridmax && v <= gridmax; };
  return on(r.left) && on(r.right) && on(r.top) && on(r.bottom) && r.left <= r.right && r.top <= r.bottom;
}

DiagramBox BoxFor(int gridmax, int noteLines) { return BoxFor(gridmax, WholeBoard(gridmax), noteLines); }

int CoordSidesFor(const BoardRegion& r, int gridmax) {
  int sides = (r.top == -gridmax ? CoordTop : 0) | (r.bottom == gridmax ? CoordBottom : 0) |
              (r.left == -gridmax ? CoordLeft : 0) | (r.right == gridmax ? CoordRight : 0);
  if ((sides & (CoordTop | CoordBottom)) == 0) sides |= CoordBottom;
  if ((sides & (CoordLeft | CoordRight)) == 0) sides |= CoordLeft;
  return sides;
}

int CoordColumns(int sides) { return ((sides & CoordLeft) != 0 ? 1 : 0) + ((sides & CoordRight) != 0 ? 1 : 0); }
int CoordRows(int sides) { return ((sides & CoordTop) != 0 ? 1 : 0) + ((sides & CoordBottom) != 0 ? 1 : 0); }

DiagramBox BoxFor(int gridmax, const BoardRegion& region, int noteLines, int coordSides) {
  const double step = NominalStepPoints(gridmax);
  DiagramBox box;
  box.urx = static_cast<int>(std::lround((region.right - region.left + 2 + CoordColumns(coordSides)) * step));
  box.ury = static_cast<int>(std::lround((region.bottom - region.top + 2 + CoordRows(coordSides)) * step));
  // The last line's baseline lies noteLines nominal steps below the box's old bottom;
  // half a step more holds its descenders.
  if (noteLines > 0) box.lly = -static_cast<int>(std::ceil((noteLines + 0.5) * step));
  return box;
}

StepOffset CentreOffset(const BoardRegion& region, int coordSides) {
  return {1 - region.left + ((coordSides & CoordLeft) != 0 ? 1 : 0),
          region.bottom + 1 + ((coordSides & CoordBottom) != 0 ? 1 : 0)};
}
