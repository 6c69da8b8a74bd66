#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CommandLine Parse(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"tavorn"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

TEST(CommandLine, ArgumentsTakenLeftToRight) {
  using Action = CommandLine::Action;
  const struct {
    std::vector<std::string> args;
    Action action;
    bool haveScript;
    std::string scriptPath;
    std::string error;
  } cases[] = {
      {{}, Action::Run, false, "", ""},
      {{"--script", "game.txt"}, Action::Run, true, "game.txt", ""},
      {{"--script", "-"}, Action::Run, true, "-", ""},
      {{"--help"}, Action::Help, false, "", ""},
      {{"-h", "--bogus"}, Action::Help, false, "", ""},
      {{"--version"}, Action::Version, false, "", ""},
      {{"--script", "a", "--version"}, Action::Version, true, "a", ""},
      {{"--bogus", "--help"}, Action::Error, false, "", "unknown argument: --bogus"},
      {{"--script"}, Action::Error, false, "", "--script needs one FILE: --script"},
      {{"--script", "a", "--script", "b"}, Action::Error, true, "a", "--script needs one FILE: --script"},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const std::string& arg : c.args) joined += arg + " ";
    SCOPED_TRACE(joined);
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.haveScript, c.haveScript);
    EXPECT_EQ(line.scriptPath, c.scriptPath);
    EXPECT_EQ(line.error, c.error);
  }
  EXPECT_EQ(std::string(UsageText()).rfind("Usage: tavorn [--script FILE]\n", 0), 0u);
}
