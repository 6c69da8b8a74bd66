#pragma once
// The capture check after each placed stone, on one TopGrid within -gridmax..+gridmax.
// Neighbours are always taken left, right, up, down.
#include <array>
#include <cstdint>

#include "model/board.h"

struct GroupEntry {
  std::int8_t column = 0;
  std::int8_t row = 0;
  std::uint8_t frontier = 0;
};

struct GroupList {
  std::array<GroupEntry, 361> entries{};
  std::uint16_t last = 0;  // index of the last entry
};

void CheckCaptures(PointGrid& top, int column, int row);
bool PointHasLiberty(const PointGrid& top, int column, int row);
void CollectGroup(PointGrid& top, int column, int row, GroupList& group);
bool GroupHasLiberty(PointGrid& top, int column, int row);
void CaptureGroup(PointGrid& top, int column, int row);
