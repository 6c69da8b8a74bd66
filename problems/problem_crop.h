#pragma once
// The part of the board a problem's diagrams show.
#include "problems/problem.h"

// Board points, inclusive: columns left..right, rows top..bottom.
struct CropBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const CropBox&) const = default;
};

// The points a problem uses (its stones and every move of its answer and wrong lines), one
// line of margin around them, each side taken to the board's edge where it comes within two
// lines of it. The whole board when nothing is on it.
CropBox CropFor(const Problem& problem);
