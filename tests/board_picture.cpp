/*
 * Turns text pictures into test boards and back, and checks that a board's two grids fit together.
 * BoardFromPicture fills the board through PlaceStone without looking for captures, so the stones
 * stand exactly as drawn. PictureOf reads only the top grid, within gridmax, while
 * BoardInvariantFaults compares both grids over their full extent.
 */
#include "tests/board_picture.h"

#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "model/board_model.h"

void BoardFromPicture(TestBoard& board, const std::string& picture) {
  std::vector<std::string> rows;
  std::istringstream in(picture);
  std::string line;
  while (std::getline(in, line)) {
    std::string cells;
    for (char ch : line) {
      if (ch != ' ') cells += ch;
    }
    if (!cells.empty()) rows.push_back(cells);
  }
  const int size = static_cast<int>(rows.size());
  if (size != 9 && size != 13 && size != 19) throw std::invalid_argument("picture needs 9, 13 or 19 rows");
  board.gridmax = (size - 1) / 2;
  const int g = board.gridmax;
  // Only the row count is checked before this reset. A picture with a wrong count leaves the old
  // stones alone, but a bad row length or character throws after the board was emptied and perhaps
  // partly filled.
  ResetBoard(board.chain, board.top, board.marks, board.records);
  std::uint16_t number = 1;
  for (int r = 0; r < size; ++r) {
    if (static_cast<int>(rows[r].size()) != size) throw std::invalid_argument("picture row of wrong length");
    for (int c = 0; c < size; ++c) {
      const char ch = rows[r][c];
      if (ch == '.') continue;
      if (ch != 'X' && ch != 'O') throw std::invalid_argument("picture holds an unknown character");
      // Subtracting g moves the centre to (0, 0): with 9 rows g is 4, so the first character lands
      // on (-4, -4) and the last on (4, 4).
      PlaceStone(board.records, board.chain, board.top, number++, ch == 'X' ? Black : White, 1, c - g, r - g);
    }
  }
}

std::string PictureOf(const TestBoard& board) {
  const int g = board.gridmax;
  const PointGrid& top = board.top;
  std::string picture;
  for (int row = -g; row <= g; ++row) {
    for (int column = -g; column <= g; ++column) {
      const StoneRecord* record = top(column, row);
      if (record == nullptr || record->captured != 0) picture += '.';
      else picture += record->colour == Black ? 'X' : 'O';
    }
    picture += '\n';
  }
  return picture;
}

std::string BoardInvariantFaults(const PointGrid& chain, const PointGrid& top) {
  std::ostringstream faults;
  std::set<const StoneRecord*> seen;
  for (int column = -GridLimit; column <= GridLimit; ++column) {
    for (int row = -GridLimit; row <= GridLimit; ++row) {
      const StoneRecord* first = chain(column, row);
      const StoneRecord* last = top(column, row);
      if ((first == nullptr) != (last == nullptr)) {
        faults << "(" << column << ", " << row << "): chain and top disagree on emptiness\n";
        continue;
      }
      if (first == nullptr) continue;
      const StoneRecord* walk = first;
      for (;;) {
        // seen is shared by all points, so a record linked into a second chain is caught too. It
        // also ends the walk of a circular chain: A, B, A stops at the second A.
        if (!seen.insert(walk).second) {
          faults << "(" << column << ", " << row << "): a record is in two chains or in a loop\n";
          break;
        }
        if (walk->next == nullptr) break;
        walk = walk->next;
      }
      if (walk != last) faults << "(" << column << ", " << row << "): top is not the chain's last record\n";
    }
  }
  return faults.str();
}
