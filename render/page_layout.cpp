#include "render/page_layout.h"

namespace {

// Between two diagrams without notes the boards' centres lie 2 gridmax + 5 steps apart,
// as on the procedure set's pages: 3 steps between their boxes. A box's notes take whole
// steps (their last line's descenders and a margin), so that every board lies a whole
// number of steps from the area's corner and its lines snap alike on every device.
constexpr double BoxGap = 3;

double BoxHeight(int gridmax, int noteLines) {
  return 2 * gridmax + 2 + (noteLines > 0 ? noteLines + 1 : 0);
}

}  // namespace

int ColumnsPerPage(int gridmax) {
  // boardinit's colmax, in its single precision: the line length less three gaps, over a
  // board and a gap.
  const float realsize = RealSizeCm(gridmax);
  const float gap = realsize / static_cast<float>(BoardLines(gridmax)) * 4.0f;
  const int columns = static_cast<int>((8.3f * 2.54f - 3 * gap) / (realsize + gap));
  return columns < 1 ? 1 : columns;
}

std::vector<PagePlace> LayOutPages(int gridmax, const std::vector<int>& noteLines) {
  std::vector<PagePlace> places;
  const double capacity = (AreaTop - AreaBottom) / NominalStepPoints(gridmax);
  const int columns = ColumnsPerPage(gridmax);
  PagePlace next;
  for (const int lines : noteLines) {
    const double height = BoxHeight(gridmax, lines);
    // A diagram taller than a whole column still gets one of its own.
    if (next.top > 0 && next.top + height > capacity) {
      next.top = 0;
      if (++next.column == columns) {
        next.column = 0;
        ++next.page;
      }
    }
    places.push_back(next);
    next.top += height + BoxGap;
  }
  return places;
}

PlacePoints PlaceCentre(const PagePlace& place, const BoardGeometry& geometry) {
  const int g = geometry.gridmax;
  const double u = geometry.stepPoints;
  return {AreaLeft + (place.column * (2 * g + 5) + g + 1) * u, AreaTop - (place.top + g + 1) * u};
}
