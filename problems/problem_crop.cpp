#include "problems/problem_crop.h"

#include <algorithm>

namespace {

constexpr int Margin = 1;
constexpr int SnapDistance = 2;

}  // namespace

CropBox CropFor(const Problem& problem) {
  const int g = Gridmax(problem);
  CropBox box{g, g, -g, -g};
  bool any = false;
  const auto take = [&](BoardPoint p) {
    box.left = std::min(box.left, p.column);
    box.right = std::max(box.right, p.column);
    box.top = std::min(box.top, p.row);
    box.bottom = std::max(box.bottom, p.row);
    any = true;
  };
  for (int column = -g; column <= g; ++column)
    for (int row = -g; row <= g; ++row)
      if (problem.position.At({column, row}) != NoStone) take({column, row});
  const auto takeLine = [&](const ProblemLine& line) {
    for (const ProblemMove& move : line.moves)
      if (!move.pass) take(move.point);
  };
  takeLine(problem.answer);
  for (const ProblemLine& line : problem.wrong) takeLine(line);
  if (!any) return {-g, -g, g, g};
  const auto low = [&](int side) { return side - Margin - SnapDistance <= -g ? -g : side - Margin; };
  const auto high = [&](int side) { return side + Margin + SnapDistance >= g ? g : side + Margin; };
  return {low(box.left), low(box.top), high(box.right), high(box.bottom)};
}
