#pragma once
// Text files with CR LF line ends on top of a FileSystem, and the failure report by value.
//
// A FileJob is one piece of file work (a diagram save, the final output, an import): it
// stops at its first failure. After it, every operation of the job does nothing (reads
// give empty lines and the end of file), so a writer runs to its end without touching
// another file and then returns failure() to its caller, who decides what it means.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_system.h"

// A failed operation: "create", "open", "read", "write" or "close", the file's name as
// given, and the system's errno.
struct FileError {
  std::string operation;
  std::string file;
  int errnum = 0;
  friend bool operator==(const FileError&, const FileError&) = default;
};

// Empty when everything succeeded.
using FileResult = std::optional<FileError>;

class FileJob;

struct TextFile {
  FileJob* job = nullptr;
  std::unique_ptr<FileSystem::File> file;
  std::string name;
  std::string pending;  // read ahead; the bytes from pendingFrom on are not yet handed out
  std::size_t pendingFrom = 0;
  std::string lineOut;  // the line being written, kept for its capacity
  bool atEnd = false;   // the system reported the end of the file
};

class FileJob {
 public:
  explicit FileJob(FileSystem& fs) : fs_(fs) {}
  FileJob(const FileJob&) = delete;
  FileJob& operator=(const FileJob&) = delete;

  // Creates (replacing) a file to write.
  TextFile Create(const std::string& name);
  // Opens an existing file to read.
  TextFile Open(const std::string& name);
  const FileResult& failure() const { return failure_; }
  bool failed() const { return failure_.has_value(); }

 private:
  friend bool AtEndOfFile(TextFile& file);
  friend std::string ReadTextLine(TextFile& file);
  friend void WriteText(TextFile& file, std::string_view text);
  friend void CloseTextFile(TextFile& file);

  void Fail(const char* operation, const std::string& file, int errnum);
  // Reads more into file.pending; false at the end or on failure.
  bool Fill(TextFile& file);

  FileSystem& fs_;
  FileResult failure_;
};

bool AtEndOfFile(TextFile& file);
// The next line, whole however long, without its line end (CR LF or LF).
std::string ReadTextLine(TextFile& file);
void WriteText(TextFile& file, std::string_view text);
// The text and a CR LF line end.
void WriteLine(TextFile& file, std::string_view text);
void CloseTextFile(TextFile& file);

// The whole file as bytes, line ends and all (for readers with a syntax of their own). On
// failure, bytes holds what was read before it.
FileResult ReadFileBytes(FileSystem& fs, const std::string& name, std::string& bytes);
