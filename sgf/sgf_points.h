#pragma once
// SGF points and tavorn's board points. SGF "aa" is the top left corner; the first letter
// counts columns from the left, the second rows from the top (a-z are 0-25, A-Z 26-51).
// tavorn's point (0, 0) is the centre, columns grow to the right and rows downward, so for a
// board of size n with gridmax g = (n - 1) / 2: column = letter index - g.
#include <string>
#include <string_view>
#include <vector>

struct BoardPoint {
  int column = 0;
  int row = 0;
  bool operator==(const BoardPoint&) const = default;
};

enum class PointStatus { Ok, Pass, Malformed, OffBoard };

// A move's value: "" is a pass, and so is "tt" on boards up to 19x19.
PointStatus DecodeMove(std::string_view raw, int size, BoardPoint& point);
// One point of a point list ("tt" is off the board here).
PointStatus DecodePoint(std::string_view raw, int size, BoardPoint& point);
// One value of a point list, a point or a rectangle "aa:cc" (corners in either order),
// appended to points in column-then-row order.
PointStatus DecodePointListValue(std::string_view raw, int size, std::vector<BoardPoint>& points);
// The two letters of point on a board of size n.
std::string EncodePoint(BoardPoint point, int size);
