/*
 * Runs the built executable through the shell and checks how it exits, then checks the
 * scratch-folder helpers that other test suites also rely on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

// The executable answers as a command-line program does.
TEST(CommandLine, HelpAndVersionExitZero) {
  EXPECT_EQ(std::system((std::string(TAVORN_BINARY) + " --help >/dev/null").c_str()), 0);
  EXPECT_EQ(std::system((std::string(TAVORN_BINARY) + " --version >/dev/null").c_str()), 0);
}

TEST(CommandLine, UnknownArgumentExitsTwo) {
  const int status = std::system((std::string(TAVORN_BINARY) + " --bogus 2>/dev/null").c_str());
  // std::system returns a wait status, not an exit code: WEXITSTATUS has a meaning only once
  // WIFEXITED confirms a normal exit.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

#include "tests/support.h"

TEST(TestSupport, RunsCommandsInScratchFolder) {
  ScratchDir dir;
  const RunResult r = RunCommand(dir.path(), "printf 'a\\r\\nb\\r\\n' > f.txt; echo hi; echo oops >&2; exit 3");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.out, "hi\n");
  EXPECT_EQ(r.err, "oops\n");
  EXPECT_EQ(ReadCrlfLines(dir / "f.txt"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ListDir(dir.path()), (std::vector<std::string>{"f.txt"}));
}
