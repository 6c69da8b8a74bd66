/*
 * Plays random Go games on a flat board and writes them as SGF. A set's seed and index fix size
 * and length, and a further draw seeds the game itself. Draws are plain mt19937 output reduced by
 * modulo, so a seed repeats its game.
 */
#include "tests/random_games.h"

#include <random>

std::vector<int> RandomGameMoves(int size, int moves, std::uint32_t seed) {
  const int points = size * size;
  std::vector<int> board(points, 0);  // 0 empty, 1 black, 2 white
  std::vector<int> around;
  auto neighbours = [&](int p) {
    around.clear();
    const int c = p % size;
    const int r = p / size;
    if (c > 0) around.push_back(p - 1);
    if (c < size - 1) around.push_back(p + 1);
    if (r > 0) around.push_back(p - size);
    if (r < size - 1) around.push_back(p + size);
  };
  // The group through p, and whether it has a liberty.
  std::vector<int> stones;
  std::vector<char> seen(points);
  auto group = [&](int p) {
    stones.assign(1, p);
    std::fill(seen.begin(), seen.end(), 0);
    seen[p] = 1;
    bool liberty = false;
    // Walks by index because stones grows during the loop. It goes on after a liberty is found, so
    // stones ends up holding the whole group.
    for (std::size_t i = 0; i < stones.size(); ++i) {
      const int at = stones[i];
      const int c = at % size;
      const int r = at / size;
      const int next[] = {c > 0 ? at - 1 : -1, c < size - 1 ? at + 1 : -1, r > 0 ? at - size : -1,
                          r < size - 1 ? at + size : -1};
      for (const int q : next) {
        if (q < 0) continue;
        if (board[q] == 0) liberty = true;
        if (board[q] != board[p] || seen[q] != 0) continue;
        seen[q] = 1;
        stones.push_back(q);
      }
    }
    return liberty;
  };

  std::vector<int> played;
  std::mt19937 random(seed);
  int misses = 0;
  // Taken points and suicides both count as misses, and the count is not reset, so a crowded board
  // ends the game with fewer moves than asked.
  for (int move = 0; move < moves && misses < 100 * points;) {
    const int p = static_cast<int>(random() % static_cast<std::uint32_t>(points));
    if (board[p] != 0) {
      ++misses;
      continue;
    }
    const int colour = move % 2 == 0 ? 1 : 2;
    const std::vector<int> before = board;
    board[p] = colour;
    neighbours(p);
    const std::vector<int> adjacent = around;
    for (const int q : adjacent) {
      // Captures come before the move's own liberty test, so a stone that gains its liberty by
      // capturing stays. group(q) leaves the captured stones in stones.
      if (board[q] != 0 && board[q] != colour && !group(q)) {
        for (const int s : stones) board[s] = 0;
      }
    }
    if (!group(p)) {
      board = before;
      ++misses;
      continue;
    }
    played.push_back(p);
    ++move;
  }
  return played;
}

std::string RandomGameSgf(int size, int moves, std::uint32_t seed) {
  std::string sgf = "(;FF[4]GM[1]SZ[" + std::to_string(size) + "]";
  int move = 0;
  for (const int p : RandomGameMoves(size, moves, seed)) {
    sgf += move++ % 2 == 0 ? ";B[" : ";W[";
    // Column first, then row: point 20 on a 19 board is "bb".
    sgf += static_cast<char>('a' + p % size);
    sgf += static_cast<char>('a' + p / size);
    sgf += "]";
  }
  return sgf + ")\n";
}

std::string RandomSetGameSgf(std::uint32_t seed, int i) {
  static constexpr int Sizes[] = {9, 13, 19};
  const int size = Sizes[i % 3];
  std::mt19937 random(seed + static_cast<std::uint32_t>(i));
  int moves = 40 + static_cast<int>(random() % 261);
  // The cap is 54 moves on 9, 112 on 13 and 240 on 19.
  moves = std::min(moves, size * size * 2 / 3);
  return RandomGameSgf(size, moves, random());
}
