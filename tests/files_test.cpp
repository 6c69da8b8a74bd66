#include "files/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <new>
#include <string>
#include <vector>

#include "platform/fatal.h"
#include "tests/support.h"

TEST(FilesRoundTrip, LinesComeBackWholeWhateverTheirEnds) {
  ScratchDir dir;
  const std::string longLine(100000, 'x');
  TextFile out = CreateTextFile(dir / "a.txt");
  WriteLine(out, "board");
  WriteLine(out, "");
  WriteLine(out, longLine + ") comment");
  WriteText(out, "no end");
  CloseTextFile(out);
  EXPECT_EQ(ReadWholeFile(dir / "a.txt"), "board\r\n\r\n" + longLine + ") comment\r\nno end");

  const auto readAll = [](const std::string& path) {
    std::vector<std::string> lines;
    TextFile in = OpenTextFile(path);
    while (!AtEndOfFile(in)) lines.push_back(ReadTextLine(in));
    EXPECT_TRUE(AtEndOfFile(in));
    CloseTextFile(in);
    return lines;
  };
  EXPECT_EQ(readAll(dir / "a.txt"), (std::vector<std::string>{"board", "", longLine + ") comment", "no end"}));

  WriteWholeFile(dir / "b.txt", "lf only\ncr\rinside\r\n\n");
  EXPECT_EQ(readAll(dir / "b.txt"), (std::vector<std::string>{"lf only", "cr\rinside", ""}));
  WriteWholeFile(dir / "c.txt", "");
  EXPECT_EQ(readAll(dir / "c.txt"), std::vector<std::string>{});
}

TEST(FilesRoundTrip, CreateReplacesAnEarlierFile) {
  ScratchDir dir;
  WriteWholeFile(dir / "p1.par", "a much longer earlier content\r\n");
  TextFile out = CreateTextFile(dir / "p1.par");
  WriteLine(out, "new");
  CloseTextFile(out);
  EXPECT_EQ(ReadWholeFile(dir / "p1.par"), "new\r\n");
}

namespace {

// One file written and read back, then a second one written; the armed operation stops it.
void WriteAThenB(const ScratchDir& dir) {
  TextFile a = CreateTextFile(dir / "a.txt");
  WriteLine(a, "first");
  CloseTextFile(a);
  a = OpenTextFile(dir / "a.txt");
  (void)ReadTextLine(a);
  CloseTextFile(a);
  TextFile b = CreateTextFile(dir / "b.txt");
  WriteLine(b, "second");
  CloseTextFile(b);
}

}  // namespace

TEST(FilesDeathTest, InjectedFailureEndsTheProgramNamingOperationFileAndError) {
  const struct {
    const char* operation;
    int nth;
    int errnum;
    const char* message;
  } cases[] = {
      {"create", 2, ENOSPC, "cannot create [^ ]*/b\\.txt: error 28: No space left on device"},
      {"open", 1, EACCES, "cannot open [^ ]*/a\\.txt: error 13: Permission denied"},
      {"read", 1, EIO, "cannot read [^ ]*/a\\.txt: error 5: Input/output error"},
      {"write", 2, ENOSPC, "cannot write [^ ]*/b\\.txt: error 28: No space left on device"},
      {"close", 3, EROFS, "cannot close [^ ]*/b\\.txt: error 30: Read-only file system"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    ScratchDir dir;
    EXPECT_EXIT(
        {
          InjectFileFault(c.operation, c.nth, c.errnum);
          WriteAThenB(dir);
        },
        ::testing::ExitedWithCode(1), std::string("^tavorn: ") + c.message + "\n$");
    // What was written before the failure stays as it was.
    EXPECT_EQ(ReadWholeFile(dir / "a.txt"), "first\r\n");
    if (std::string(c.operation) == "create") {
      EXPECT_FALSE(FileExists(dir / "b.txt"));
    }
  }
}

TEST(FilesDeathTest, ClearedFaultNoLongerFires) {
  ScratchDir dir;
  InjectFileFault("write", 1, ENOSPC);
  InjectFileFault("write", 0, 0);
  WriteAThenB(dir);
  EXPECT_EQ(ReadWholeFile(dir / "b.txt"), "second\r\n");
}

TEST(FilesDeathTest, RealFailuresOfTheSystem) {
  ScratchDir dir;
  EXPECT_EXIT(OpenTextFile(dir / "missing.par"), ::testing::ExitedWithCode(1),
              "^tavorn: cannot open [^ ]*/missing\\.par: error 2: No such file or directory\n$");
  EXPECT_EXIT(CreateTextFile(dir / "no/such/dir.eps"), ::testing::ExitedWithCode(1),
              "^tavorn: cannot create [^ ]*/no/such/dir\\.eps: error 2: No such file or directory\n$");
  EXPECT_EXIT(CreateTextFile(std::string("p1") + '\0' + ".par"), ::testing::ExitedWithCode(1),
              "^tavorn: cannot create p1\\\\000\\.par: error 22: Invalid argument\n$");
  // A full disk: the buffered line reaches the device at the latest when the file closes.
  EXPECT_EXIT(
      {
        TextFile full = CreateTextFile("/dev/full");
        WriteLine(full, "board");
        CloseTextFile(full);
      },
      ::testing::ExitedWithCode(1), "^tavorn: cannot (write|close) /dev/full: error 28: No space left on device\n$");
}

TEST(FilesDeathTest, OutOfMemoryEndsTheProgram) {
  EXPECT_EXIT(
      {
        InstallOutOfMemoryHandler();
        std::new_handler handler = std::get_new_handler();
        if (handler != nullptr) handler();
      },
      ::testing::ExitedWithCode(1), "^tavorn: out of memory: error 12: Cannot allocate memory\n$");
}
