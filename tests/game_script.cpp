#include "tests/game_script.h"

#include <gtest/gtest.h>

#include <algorithm>

RunResult RunGame(const ScratchDir& dir, const GameScript& script) {
  RunResult r = RunTavornScript(dir.path(), script.text);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return r;
}

bool Contains(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::vector<std::string> DiagramBody(const std::string& path) {
  EXPECT_TRUE(FileExists(path)) << path;
  if (!FileExists(path)) return {};
  std::vector<std::string> lines = ReadCrlfLines(path);
  EXPECT_GE(lines.size(), 3u) << path;
  if (lines.size() < 3) return {};
  EXPECT_EQ(lines[0], "board") << path;
  EXPECT_EQ(lines[1], "") << path;
  EXPECT_EQ(lines.back(), "") << path;
  return std::vector<std::string>(lines.begin() + 2, lines.end() - 1);
}
