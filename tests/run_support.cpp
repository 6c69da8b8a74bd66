/*
 * Runs the executable through the shell and takes whole-folder snapshots to compare, with line
 * helpers that can cut a text and rebuild it byte for byte.
 */
#include "tests/run_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

RunResult RunTavorn(const std::string& dir, const std::string& script, const std::string& args,
                    const std::string& env) {
  // A named local, so the script's folder outlives the run in the return statement.
  const ScratchDir scripts;
  WriteWholeFile(scripts / "events", script);
  // The shell reads env as assignments for this command, and splits the unquoted args into words.
  return RunCommand(dir, env + " '" + TAVORN_BINARY + "' " + args + " --script '" + (scripts / "events") + "'");
}

std::map<std::string, std::string> FolderFiles(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const std::string& name : ListDir(dir)) files[name] = ReadWholeFile(dir + "/" + name);
  return files;
}

void ExpectSameFiles(const std::string& expectedDir, const std::string& dir) {
  const std::map<std::string, std::string> expected = FolderFiles(expectedDir);
  const std::map<std::string, std::string> got = FolderFiles(dir);
  // Missing and extra names fail here, so the loop can skip a name it does not find.
  EXPECT_EQ(ListDir(dir), ListDir(expectedDir));
  for (const auto& [name, text] : expected) {
    const auto found = got.find(name);
    if (found == got.end()) continue;
    EXPECT_TRUE(found->second == text) << name << " differs";
  }
}

// "a\nb" gives "a\n" and "b"; an empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::size_t stop = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, stop - start));
    start = stop;
  }
  return lines;
}

// Takes from up to but not including to, stopping early at the last line.
std::string JoinLines(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to && i < lines.size(); ++i) text += lines[i];
  return text;
}
