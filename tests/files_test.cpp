/*
 * Checks how text files are written and read, line by line through a FileJob and whole as bytes,
 * on the real file system and on the in-memory one. The parameterized tests run one body on both.
 * The others take the real one for what a disk does (size limit, replaced files, system errors)
 * and the in-memory one for faults armed with FailAt. The single calls on a job are not checked
 * one by one: the job keeps its first failure, failure() hands it out at the end, and
 * FileFailureEnd turns it into the ending that EndsRunWith compares with a pattern.
 */
#include "files/text_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "platform/fatal.h"
#include "session/session.h"
#include "tests/fakes/memory_file_system.h"
#include "tests/support.h"
#include "tests/run_end_report.h"

namespace {

// Round trips through both file systems: what is written comes back the same.
class FilesRoundTrip : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter is true for the in-memory file system. The cast gives both branches the common
  // base type; two different derived classes would not compile in one conditional expression.
  FileSystem& Files() { return GetParam() ? static_cast<FileSystem&>(memory_) : real_; }
  // In memory the bare name is the key of the file; on the disk it has to lead into the scratch
  // folder.
  std::string Path(const std::string& name) const { return GetParam() ? name : dir_ / name; }
  // In memory a missing file reads as empty text, because operator[] makes the entry, so this
  // cannot tell a missing file from an empty one.
  std::string Contents(const std::string& name) { return GetParam() ? memory_.files[name] : ReadWholeFile(dir_ / name); }
  // Goes around the FileSystem interface, so a reading test gets exactly these bytes whatever the
  // writing code does.
  void Put(const std::string& name, const std::string& text) {
    if (GetParam()) memory_.files[name] = text;
    else WriteWholeFile(dir_ / name, text);
  }

  // Each test gets a fixture of its own, so the same file name in two tests never meets.
  ScratchDir dir_;
  RealFileSystem real_;
  MemoryFileSystem memory_;
};

}  // namespace

TEST_P(FilesRoundTrip, LinesComeBackWholeWhateverTheirEnds) {
  const std::string longLine(100000, 'x');
  FileJob job(Files());
  TextFile out = job.Create(Path("a.txt"));
  WriteLine(out, "board");
  WriteLine(out, "");
  WriteLine(out, longLine + ") comment");
  // WriteText adds no line end, so the file stops in the middle of a line, and that last piece
  // must still come back as a line.
  WriteText(out, "no end");
  CloseTextFile(out);
  EXPECT_EQ(Contents("a.txt"), "board\r\n\r\n" + longLine + ") comment\r\nno end");

  // The end is asked for before each read, which is why an empty file gives no lines instead of
  // one empty line.
  const auto readAll = [&](const std::string& path) {
    std::vector<std::string> lines;
    TextFile in = job.Open(path);
    while (!AtEndOfFile(in)) lines.push_back(ReadTextLine(in));
    // Asking again at the end must give the same answer.
    EXPECT_TRUE(AtEndOfFile(in));
    CloseTextFile(in);
    return lines;
  };
  EXPECT_EQ(readAll(Path("a.txt")), (std::vector<std::string>{"board", "", longLine + ") comment", "no end"}));

  // A line feed ends a line and takes one carriage return just before it along; a carriage return
  // elsewhere is text. The last line feed closes the empty third line and starts no fourth.
  Put("b.txt", "lf only\ncr\rinside\r\n\n");
  EXPECT_EQ(readAll(Path("b.txt")), (std::vector<std::string>{"lf only", "cr\rinside", ""}));
  Put("c.txt", "");
  EXPECT_EQ(readAll(Path("c.txt")), std::vector<std::string>{});
  EXPECT_EQ(job.failure(), FileResult{});
}

TEST_P(FilesRoundTrip, CreateReplacesAnEarlierFile) {
  // Longer than the new content, so a file overwritten without being cut would show its old tail.
  Put("p1.par", "a much longer earlier content\r\n");
  FileJob job(Files());
  TextFile out = job.Create(Path("p1.par"));
  WriteLine(out, "new");
  CloseTextFile(out);
  EXPECT_EQ(Contents("p1.par"), "new\r\n");
  EXPECT_EQ(job.failure(), FileResult{});
}

std::string FileSystemName(const ::testing::TestParamInfo<bool>& param) { return param.param ? "InMemory" : "Real"; }

TEST_P(FilesRoundTrip, WholeFileAsBytes) {
  // The NUL is added as a char because inside the literal it would end the string there. With it,
  // both kinds of line end and the length, the bytes show that nothing is translated, cut or lost
  // between reads.
  const std::string bytes = std::string("(;GM[1]\r\n;B[aa]") + '\0' + "\n" + std::string(10000, 'x') + ")";
  Put("game.sgf", bytes);
  std::string read;
  EXPECT_EQ(ReadFileBytes(Files(), Path("game.sgf"), read), FileResult{});
  EXPECT_EQ(read, bytes);
  EXPECT_EQ(ReadFileBytes(Files(), Path("missing.sgf"), read), (FileResult{FileError{"open", Path("missing.sgf"), ENOENT}}));
  // The string still held the bytes of the reading before; a failed open must leave it empty, not
  // stale.
  EXPECT_EQ(read, "");
}

INSTANTIATE_TEST_SUITE_P(RealAndInMemory, FilesRoundTrip, ::testing::Values(false, true), FileSystemName);

// A file longer than any the program reads ends its reading with EFBIG at the limit, not
// after filling the memory; one of exactly the limit is read whole.
TEST(FilesReadBytes, AFileBeyondTheReadLimitIsRefusedAtTheLimit) {
  const ScratchDir dir;
  RealFileSystem files;
  for (const std::size_t size : {ReadLimit, ReadLimit + 1}) {
    SCOPED_TRACE(size);
    const std::string path = dir / "big.sgf";
    WriteWholeFile(path, "");
    // truncate needs an existing file, hence the empty one written first. It stretches that file
    // to the size without the test having to write so many bytes.
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(size)), 0);
    std::string read;
    const FileResult result = ReadFileBytes(files, path, read);
    if (size == ReadLimit) {
      EXPECT_EQ(result, FileResult{});
      EXPECT_EQ(read.size(), ReadLimit);
    } else {
      EXPECT_EQ(result, (FileResult{FileError{"read", path, EFBIG}}));
      EXPECT_LE(read.size(), ReadLimit);
    }
  }
}

// A file that a conversion wrote and reads back comes from the disk as it is then, whatever
// happened to it in between: replaced by another file, rewritten in place, removed.
TEST(FilesReadBack, AWrittenFileReadsAsTheDiskHoldsIt) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> change;
    // 0 means that the second reading succeeds; otherwise it is the error its open reports.
    int openError;
    std::string read;
  };
  const std::vector<Case> cases = {
      {"unchanged", [](const std::string&) {}, 0, "first\r\n"},
      {"replaced by a file of the same size",
       [](const std::string& path) {
         // Both texts are 7 bytes long, so the size alone cannot give the change away; the rename
         // puts another file under the same name.
         WriteWholeFile(path + ".new", "other\r\n");
         ASSERT_EQ(std::rename((path + ".new").c_str(), path.c_str()), 0);
       },
       0, "other\r\n"},
      {"rewritten in place, longer", [](const std::string& path) { WriteWholeFile(path, "rewritten\r\n"); }, 0,
       "rewritten\r\n"},
      {"removed", [](const std::string& path) { std::remove(path.c_str()); }, ENOENT, ""},
  };
  for (const Durability durability : {Durability::WholeFiles, Durability::SyncedAtBarrier}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      ScratchDir dir;
      const std::string path = dir / "p1.par";
      RealFileSystem files(durability);
      FileJob job(files);
      TextFile out = job.Create(path);
      WriteLine(out, "first");
      CloseTextFile(out);
      std::string failed;
      ASSERT_EQ(files.Barrier(failed), 0);
      // Read once as written, then after the change.
      std::string read;
      // This first reading matters: text kept from the writing or from here would turn up again
      // after the change.
      ASSERT_EQ(ReadFileBytes(files, path, read), FileResult{});
      EXPECT_EQ(read, "first\r\n");
      c.change(path);
      const FileResult result = ReadFileBytes(files, path, read);
      const FileResult expected = c.openError == 0 ? FileResult{} : FileResult{FileError{"open", path, c.openError}};
      EXPECT_EQ(result, expected);
      EXPECT_EQ(read, c.read);
    }
  }
}

namespace {

// One file written and read back, then a second one written; the armed operation stops it.
FileResult WriteAThenB(FileSystem& files) {
  // No call is checked on the way, so a fault at any step has to travel through the job to the
  // result. Without faults the run makes nine operations, three for each of the two writings and
  // three for reading a.txt back.
  FileJob job(files);
  TextFile a = job.Create("a.txt");
  WriteLine(a, "first");
  CloseTextFile(a);
  a = job.Open("a.txt");
  (void)ReadTextLine(a);
  CloseTextFile(a);
  TextFile b = job.Create("b.txt");
  WriteLine(b, "second");
  CloseTextFile(b);
  return job.failure();
}

}  // namespace

TEST(FilesDeathTest, InjectedFailureEndsTheProgramNamingOperationFileAndError) {
  using Op = MemoryFileSystem::Operation;
  const struct {
    Op operation;
    // Counts operations of the given kind only. Close 3 is therefore b.txt, since a.txt is closed
    // once after writing and once after reading.
    int nth;
    int errnum;
    FileError expected;
    const char* message;
  } cases[] = {
      {Op::Create, 2, ENOSPC, {"create", "b.txt", ENOSPC}, "cannot create b\\.txt: error 28: No space left on device"},
      {Op::Open, 1, EACCES, {"open", "a.txt", EACCES}, "cannot open a\\.txt: error 13: Permission denied"},
      {Op::Read, 1, EIO, {"read", "a.txt", EIO}, "cannot read a\\.txt: error 5: Input/output error"},
      {Op::Write, 2, ENOSPC, {"write", "b.txt", ENOSPC}, "cannot write b\\.txt: error 28: No space left on device"},
      {Op::Close, 3, EROFS, {"close", "b.txt", EROFS}, "cannot close b\\.txt: error 30: Read-only file system"},
      // Counting every kind: create a, write a, close a, open a, read a, close a, create b.
      {Op::Any, 7, ENOSPC, {"create", "b.txt", ENOSPC}, "cannot create b\\.txt: error 28: No space left on device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected.operation + " " + std::to_string(c.nth));
    MemoryFileSystem files;
    files.FailAt(c.operation, c.nth, c.errnum);
    const FileResult result = WriteAThenB(files);
    EXPECT_EQ(result, FileResult{c.expected});
    EXPECT_TRUE(EndsRunWith(FileFailureEnd(result), std::string("^tavorn: ") + c.message + "\n$"));
    // What was written before the failure stays as it was.
    EXPECT_EQ(files.files["a.txt"], "first\r\n");
    // Looked up with count, as operator[] would itself make the entry.
    if (c.expected.operation == "create") {
      EXPECT_EQ(files.files.count("b.txt"), 0u);
    }
  }
}

TEST(FilesDeathTest, ClearedFaultNoLongerFires) {
  MemoryFileSystem files;
  files.FailAt(MemoryFileSystem::Operation::Write, 1, ENOSPC);
  // Arming with 0 takes back the fault set on the line before.
  files.FailAt(MemoryFileSystem::Operation::Write, 0, 0);
  EXPECT_EQ(WriteAThenB(files), FileResult{});
  EXPECT_EQ(files.files["b.txt"], "second\r\n");
}

TEST(FilesDeathTest, AfterAFailureTheJobTouchesNoOtherFile) {
  MemoryFileSystem files;
  files.FailAt(MemoryFileSystem::Operation::Write, 1, ENOSPC);
  const int before = files.operations();
  // WriteAThenB goes on calling after the failed write, so it is the job that must let the later
  // calls do nothing.
  EXPECT_EQ(WriteAThenB(files), (FileResult{FileError{"write", "a.txt", ENOSPC}}));
  // The create of a.txt and the failed write; nothing after them reached the file system.
  EXPECT_EQ(files.operations() - before, 2);
  EXPECT_EQ(files.files.count("b.txt"), 0u);
}

TEST(FilesDeathTest, RealFailuresOfTheSystem) {
  ScratchDir dir;
  RealFileSystem files;
  // A new job for each piece of work: a job keeps its first failure, so a shared one would report
  // the missing file every time.
  const auto failure = [&files](const std::function<void(FileJob&)>& work) {
    FileJob job(files);
    work(job);
    return job.failure();
  };
  const FileResult missing = failure([&](FileJob& job) { job.Open(dir / "missing.par"); });
  EXPECT_EQ(missing, (FileResult{FileError{"open", dir / "missing.par", ENOENT}}));
  EXPECT_TRUE(EndsRunWith(FileFailureEnd(missing), "^tavorn: cannot open [^ ]*/missing\\.par: error 2: No such file or directory\n$"));
  const FileResult noDir = failure([&](FileJob& job) { job.Create(dir / "no/such/dir.eps"); });
  EXPECT_TRUE(EndsRunWith(FileFailureEnd(noDir), "^tavorn: cannot create [^ ]*/no/such/dir\\.eps: error 2: No such file or directory\n$"));
  // Passed on as a C string, this name would end at the NUL and create "p1". It is refused with
  // EINVAL instead, and the message shows the NUL as \000.
  const FileResult nul = failure([&](FileJob& job) { job.Create(std::string("p1") + '\0' + ".par"); });
  EXPECT_TRUE(EndsRunWith(FileFailureEnd(nul), "^tavorn: cannot create p1\\\\000\\.par: error 22: Invalid argument\n$"));
  // A full disk: the buffered line reaches the device at the latest when the file closes.
  const FileResult full = failure([&](FileJob& job) {
    TextFile out = job.Create("/dev/full");
    WriteLine(out, "board");
    CloseTextFile(out);
  });
  // Either operation is right, depending on when the buffer is handed to the device.
  EXPECT_TRUE(EndsRunWith(FileFailureEnd(full), "^tavorn: cannot (write|close) /dev/full: error 28: No space left on device\n$"));
}

// A failed allocation unwinds first: a file being written when it happened is thrown away,
// its temporary with it, and then the program ends.
TEST(FilesDeathTest, OutOfMemoryEndsTheProgramAfterThrowingAwayTheFileBeingWritten) {
  const ScratchDir dir;
  // Static, so that the lambda below can use it without a capture.
  static std::string folder;
  folder = dir.path();
  // main returns what EndingOutOfMemory gives.
  EXPECT_EXIT(std::exit(EndingOutOfMemory(
                  [](int, char**) -> int {
                    RealFileSystem files;
                    FileJob job(files);
                    TextFile out = job.Create(folder + "/a.txt");
                    WriteLine(out, "half");
                    throw std::bad_alloc();
                  },
                  0, nullptr)),
              ::testing::ExitedWithCode(1), "^tavorn: out of memory: error 12: Cannot allocate memory\n$");
  // The death test ran in a child process, but the folder on the disk is shared, so the parent
  // sees what the child left.
  EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{});
}

TEST(FilesReadBytes, AFailedReadEndsTheReadingThere) {
  MemoryFileSystem files;
  files.files["game.sgf"] = std::string(10000, 'x');
  // The 10000 bytes take more than one read, so the second one fails with part of the file already
  // delivered.
  files.FailAt(MemoryFileSystem::Operation::Read, 2, EIO);
  std::string read;
  EXPECT_EQ(ReadFileBytes(files, "game.sgf", read), (FileResult{FileError{"read", "game.sgf", EIO}}));
  // One chunk came before the failure; open, two reads, nothing more.
  EXPECT_FALSE(read.empty());
  EXPECT_LT(read.size(), 10000u);
  EXPECT_EQ(files.operations(), 3);
}
