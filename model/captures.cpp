#include "model/captures.h"

#include "model/board_model.h"
#include "model/options.h"
#include "view/board_view.h"

namespace {

struct Offset {
  int column;
  int row;
};

// Left, right, up, down: the order fixes the order in which points are erased.
constexpr Offset Neighbours[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

bool OnBoard(int column, int row) {
  const int g = GameOptions.gridmax;
  return column >= -g && column <= g && row >= -g && row <= g;
}

// The stone on the point, or none when the point is free.
StoneRecord* StoneAt(const PointGrid& top, int column, int row) {
  StoneRecord* record = top(column, row);
  return record != nullptr && record->captured == 0 ? record : nullptr;
}

}  // namespace

bool PointHasLiberty(const PointGrid& top, int column, int row) {
  for (const Offset& n : Neighbours) {
    const int c = column + n.column;
    const int r = row + n.row;
    if (OnBoard(c, r) && PointIsFree(top, c, r)) return true;
  }
  return false;
}

void CollectGroup(PointGrid& top, int column, int row, GroupList& group) {
  const int g = GameOptions.gridmax;
  for (int c = -g; c <= g; ++c) {
    for (int r = -g; r <= g; ++r) {
      if (top(c, r) != nullptr) top(c, r)->visited = 0;
    }
  }
  StoneRecord* start = top(column, row);
  group.entries[0] = GroupEntry{static_cast<std::int8_t>(column), static_cast<std::int8_t>(row), 1};
  group.last = 0;
  start->visited = 1;
  const Colour colour = start->colour;
  bool appended = true;
  while (appended) {
    appended = false;
    // Entries appended during a pass wait for the next one.
    const std::uint16_t passEnd = group.last;
    for (std::uint16_t i = 0; i <= passEnd; ++i) {
      GroupEntry& entry = group.entries[i];
      if (entry.frontier == 0) continue;
      for (const Offset& n : Neighbours) {
        const int c = entry.column + n.column;
        const int r = entry.row + n.row;
        if (!OnBoard(c, r)) continue;
        StoneRecord* stone = StoneAt(top, c, r);
        if (stone == nullptr || stone->colour != colour || stone->visited != 0) continue;
        stone->visited = 1;
        ++group.last;
        group.entries[group.last] = GroupEntry{static_cast<std::int8_t>(c), static_cast<std::int8_t>(r), 1};
        appended = true;
      }
      entry.frontier = 0;
    }
  }
}

bool GroupHasLiberty(PointGrid& top, int column, int row) {
  if (PointHasLiberty(top, column, row)) return true;
  GroupList group;
  CollectGroup(top, column, row, group);
  for (std::uint16_t i = 0; i <= group.last; ++i) {
    if (PointHasLiberty(top, group.entries[i].column, group.entries[i].row)) return true;
  }
  return false;
}

void CaptureGroup(PointGrid& top, int column, int row) {
  if (PointIsFree(top, column, row)) return;
  GroupList group;
  CollectGroup(top, column, row, group);
  for (std::uint16_t i = 0; i <= group.last; ++i) {
    const GroupEntry& entry = group.entries[i];
    ErasePoint(entry.column, entry.row);
    top(entry.column, entry.row)->captured = 1;
  }
}

void CheckCaptures(PointGrid& top, int column, int row) {
  if (!OnBoard(column, row)) return;
  const StoneRecord* placed = StoneAt(top, column, row);
  if (placed == nullptr) return;
  for (const Offset& n : Neighbours) {
    const int c = column + n.column;
    const int r = row + n.row;
    if (!OnBoard(c, r)) continue;
    const StoneRecord* enemy = StoneAt(top, c, r);
    if (enemy != nullptr && enemy->colour != placed->colour && !GroupHasLiberty(top, c, r)) {
      CaptureGroup(top, c, r);
    }
  }
}
