#pragma once
// Where the diagrams of a combined file go: A4 pages, within margins that also fit US
// letter paper, filled column after column from the top, each diagram with its notes under
// it. Fitting is decided with the nominal grid step, the most it can be at any resolution,
// so a page holds the same diagrams however it is printed.
#include <vector>

#include "render/board_geometry.h"

constexpr double PaperWidth = 595;   // A4, points
constexpr double PaperHeight = 842;
constexpr double AreaLeft = 36;
constexpr double AreaTop = 756;      // half an inch below the top of a letter page
constexpr double AreaBottom = 36;

struct PagePlace {
  int page = 0;    // from 0
  int column = 0;  // from 0, left to right
  double top = 0;  // grid steps from the area's top down to the top of the diagram's box
};

// noteLines: per diagram, in order, how many lines its notes take.
std::vector<PagePlace> LayOutPages(int gridmax, const std::vector<int>& noteLines);

// Columns per page: as many as the procedure set's line length holds.
int ColumnsPerPage(int gridmax);

struct PlacePoints {
  double x = 0, y = 0;  // the board's centre, points from the paper's bottom left corner
};
PlacePoints PlaceCentre(const PagePlace& place, const BoardGeometry& geometry);
