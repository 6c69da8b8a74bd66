#include "render/board_geometry.h"

#include <cmath>

namespace {

// The bounding box's side, (2 gridmax + 2) nominal grid steps rounded to the point.
int BoxSide(int gridmax) { return gridmax == 4 ? 142 : gridmax == 6 ? 198 : 187; }

}  // namespace

float RealSizeCm(int gridmax) { return gridmax == 4 ? 4.0f : gridmax == 6 ? 6.0f : 5.94f; }
int BoardLines(int gridmax) { return 2 * gridmax + 1; }
double NominalStepPoints(int gridmax) { return RealSizeCm(gridmax) / 2.54 * 72 / (2 * gridmax); }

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

DiagramBox BoxFor(int gridmax, int noteLines) {
  DiagramBox box;
  box.urx = box.ury = BoxSide(gridmax);
  if (noteLines > 0) {
    // The last line's baseline lies noteLines nominal steps below the box's old bottom;
    // half a step more holds its descenders.
    box.lly = -static_cast<int>(std::ceil((noteLines + 0.5) * NominalStepPoints(gridmax)));
  }
  return box;
}
