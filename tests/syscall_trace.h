#pragma once
// The file-system calls of a run of the executable, as strace records them, read back as a
// list of operations on absolute paths: for the tests of what reaches the disk in which
// order, and of what a power cut at any point of a run could leave.
#include <string>
#include <vector>

struct FileCall {
  enum class Kind { Create, Truncate, Write, DataSync, RangeWrite, Rename, Unlink, Other };
  Kind kind = Kind::Other;
  std::string call;  // the system call's name
  std::string path;  // the file (Write, syncs, Create, Unlink), or the rename's source
  std::string to;    // Rename: the target
  std::string data;  // Write: the bytes written
  bool directory = false;  // a sync of a directory
};

// Runs `tavorn ARGS` in dir under strace; the calls, in order, that touch a path under dir.
// A failed test when strace cannot be run or the run does not exit with 0.
std::vector<FileCall> TraceTavorn(const std::string& dir, const std::string& args);
// The last component of a path.
std::string BaseName(const std::string& path);
bool IsTemporaryPath(const std::string& path);
