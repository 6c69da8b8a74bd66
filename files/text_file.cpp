/*
 * Turns the blocks of bytes a FileSystem gives into lines, and lines into writes, with the first
 * error kept in the FileJob. Create and Open hand out a TextFile that points back at its job, so
 * the job must outlive it. Reads pass through pending, which Fill tops up and the readers drain;
 * writes go straight on to the file system.
 */
#include "files/text_file.h"

#include <cerrno>

namespace {

constexpr std::size_t ReadChunk = 4096;

// An operation on a file that was never opened or is already closed.
bool Usable(TextFile& file) { return file.job != nullptr && !file.job->failed(); }

}  // namespace

// A later error leaves the first in place, so the report names the cause and not what followed
// from it.
void FileJob::Fail(const char* operation, const std::string& file, int errnum) {
  if (!failure_) failure_ = FileError{operation, file, errnum};
}

TextFile FileJob::Create(const std::string& name) {
  TextFile file;
  file.job = this;
  file.name = name;
  if (failed()) return file;
  int errnum = 0;
  file.file = fs_.Create(name, errnum);
  if (!file.file) Fail("create", name, errnum);
  return file;
}

TextFile FileJob::Open(const std::string& name) {
  TextFile file;
  file.job = this;
  file.name = name;
  if (failed()) return file;
  int errnum = 0;
  file.file = fs_.Open(name, errnum);
  if (!file.file) Fail("open", name, errnum);
  return file;
}

bool FileJob::Fill(TextFile& file) {
  if (file.atEnd) return false;
  char buffer[ReadChunk];
  std::size_t got = 0;
  const int errnum = fs_.Read(*file.file, buffer, sizeof buffer, got);
  if (errnum != 0) {
    Fail("read", file.name, errnum);
    return false;
  }
  if (got == 0) {
    file.atEnd = true;
    return false;
  }
  // Both callers arrive with everything in pending handed out, so this empties it and the new
  // bytes start at 0.
  file.pending.erase(0, file.pendingFrom);
  file.pendingFrom = 0;
  file.pending.append(buffer, got);
  return true;
}

bool AtEndOfFile(TextFile& file) {
  if (!Usable(file)) return true;
  FileJob& job = *file.job;
  if (!file.file) {
    job.Fail("read", file.name, EBADF);
    return true;
  }
  // With nothing unread, only a read can tell; the bytes it brings stay in pending for the next
  // line.
  if (file.pendingFrom < file.pending.size()) return false;
  return !job.Fill(file);
}

std::string ReadTextLine(TextFile& file) {
  std::string line;
  if (!Usable(file)) return line;
  FileJob& job = *file.job;
  if (!file.file) {
    job.Fail("read", file.name, EBADF);
    return line;
  }
  for (;;) {
    const std::size_t lf = file.pending.find('\n', file.pendingFrom);
    if (lf != std::string::npos) {
      line.append(file.pending, file.pendingFrom, lf - file.pendingFrom);
      file.pendingFrom = lf + 1;
      break;
    }
    // A line may span reads: "ab" then "c\r\nd" gathers "ab", then "abc\r", and leaves pendingFrom
    // at 3, on the "d".
    line.append(file.pending, file.pendingFrom);
    file.pending.clear();
    file.pendingFrom = 0;
    if (!job.Fill(file)) break;
  }
  // Done on the joined line, so a CR LF split between two reads is still recognised.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void WriteText(TextFile& file, std::string_view text) {
  if (!Usable(file)) return;
  FileJob& job = *file.job;
  if (!file.file) {
    job.Fail("write", file.name, EBADF);
    return;
  }
  if (text.empty()) return;
  const int errnum = job.fs_.Write(*file.file, text);
  if (errnum != 0) job.Fail("write", file.name, errnum);
}

void WriteLine(TextFile& file, std::string_view text) {
  file.lineOut.assign(text);
  file.lineOut.append("\r\n");
  WriteText(file, file.lineOut);
}

void CloseTextFile(TextFile& file) {
  if (!Usable(file)) {
    // Dropped without the file system's Close, so a file cut short by a failure doesn't take its
    // name.
    file.file.reset();
    return;
  }
  FileJob& job = *file.job;
  if (!file.file) {
    job.Fail("close", file.name, EBADF);
    return;
  }
  file.pending.clear();
  file.pendingFrom = 0;
  const int errnum = job.fs_.Close(std::move(file.file));
  if (errnum != 0) job.Fail("close", file.name, errnum);
}

FileResult ReadFileBytes(FileSystem& fs, const std::string& name, std::string& bytes) {
  bytes.clear();
  FileJob job(fs);
  TextFile file = job.Open(name);
  // AtEndOfFile does the reading here: each false answer leaves unread bytes in pending.
  while (!AtEndOfFile(file)) {
    bytes.append(file.pending, file.pendingFrom);
    file.pending.clear();
    file.pendingFrom = 0;
  }
  CloseTextFile(file);
  return job.failure();
}
