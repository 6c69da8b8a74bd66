#pragma once
// Legal random games from a fixed seed, as SGF records: for collections that the tests and
// the benchmarks convert by the hundred. Standard library only, so the benchmarks build it
// too.
#include <cstdint>
#include <string>
#include <vector>

// A game of moves moves on a size x size board, black first: each move on a point drawn
// from the seeded sequence that is free and not a suicide, captures taken as Go takes them,
// so that every move places a stone. Points as column + size * row from the top-left.
std::vector<int> RandomGameMoves(int size, int moves, std::uint32_t seed);
// The same as an SGF record of one game.
std::string RandomGameSgf(int size, int moves, std::uint32_t seed);
// Game i (from 0) of a set drawn from seed: a third each on 9, 13 and 19 (by i), 40 to 300
// moves, but never more than two thirds of the board's points.
std::string RandomSetGameSgf(std::uint32_t seed, int i);
