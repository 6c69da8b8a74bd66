#pragma once
// The sizes the procedure set gives a board. Its grid step is a whole number of device
// dots, so the board's size depends a little on the resolution it is drawn for; boxes and
// pages are measured with the nominal step, the most it can be, so that they hold the
// board at every resolution.
#include <string>

struct BoardGeometry {
  int gridmax = 9;
  int resolution = 600;  // dots per inch the lines are snapped to
  int stepDots = 0;      // dpg: dots per grid step
  double stepPoints = 0;  // upg: points per grid step
};

BoardGeometry GeometryAt(int gridmax, int resolution);
// The grid step before it is made a whole number of dots.
double NominalStepPoints(int gridmax);
// The set-up line's board width in centimetres, and its lines per side.
float RealSizeCm(int gridmax);
int BoardLines(int gridmax);
// The set-up line of the prolog, "19 5.94 boardinit".
std::string BoardSetupLine(int gridmax);

// The part of the board a diagram shows, in board points (columns grow to the right, rows
// downwards, each -gridmax..gridmax), both ends included.
struct BoardRegion {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const BoardRegion&, const BoardRegion&) = default;
};
BoardRegion WholeBoard(int gridmax);
// left <= right and top <= bottom, all on the board.
bool ValidRegion(const BoardRegion& region, int gridmax);

// The sides of a diagram that carry coordinates, as a sum of these bits.
constexpr int CoordTop = 1, CoordRight = 2, CoordBottom = 4, CoordLeft = 8;
// Coordinates on the board's real edges that the region shows; a region that shows neither
// the top nor the bottom edge has its letters below, neither side edge its numbers left.
int CoordSidesFor(const BoardRegion& region, int gridmax);

// A diagram's box in points with its origin at the bottom left corner of the board's part:
// the region with a grid step of margin on every side, grown downwards by the note lines
// (lly negative then). The whole board gives the %%BoundingBox of its EPS.
struct DiagramBox {
  int llx = 0, lly = 0, urx = 0, ury = 0;
};
DiagramBox BoxFor(int gridmax, int noteLines);
DiagramBox BoxFor(int gridmax, const BoardRegion& region, int noteLines, int coordSides = 0);

// Grid steps from the box's origin to the board's centre point (0, 0), rightwards and
// upwards: the region's left column and its bottom row lie one step in, one more past
// coordinates.
struct StepOffset {
  int x = 0, y = 0;
};
StepOffset CentreOffset(const BoardRegion& region, int coordSides = 0);
// Grid steps the coordinates take beside the board: across (left and right) and down (top
// and bottom).
int CoordColumns(int coordSides);
int CoordRows(int coordSides);
