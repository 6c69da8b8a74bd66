#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// The executable answers as a command-line program does.
TEST(CommandLine, HelpAndVersionExitZero) {
  EXPECT_EQ(std::system((std::string(TAVORN_BINARY) + " --help >/dev/null").c_str()), 0);
  EXPECT_EQ(std::system((std::string(TAVORN_BINARY) + " --version >/dev/null").c_str()), 0);
}

TEST(CommandLine, UnknownArgumentExitsTwo) {
  const int status = std::system((std::string(TAVORN_BINARY) + " --bogus 2>/dev/null").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}
