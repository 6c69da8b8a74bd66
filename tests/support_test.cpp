#include <gtest/gtest.h>

#include <string>
#include <vector>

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
