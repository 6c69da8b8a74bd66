#include "platform/journal_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/run_end.h"
#include "platform/script_parser.h"

namespace {

// The journal's error numbers, and one of the program's own: the name holds no regular file.
constexpr int NotRegularJournal = -1;

std::string ErrorText(int errnum) {
  if (errnum == NotRegularJournal) return "not a regular file";
  return "error " + std::to_string(errnum) + ": " + std::strerror(errnum);
}

// The whole journal; false with errno set when it cannot be read. Only a regular file is
// read, opened without following a link or waiting on a pipe (a FIFO under the name would
// block the open for good).
bool ReadJournalText(std::string& text) {
  const int fd = open(JournalName, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ELOOP) errno = NotRegularJournal;  // a symbolic link
    return false;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const int error = S_ISREG(info.st_mode) ? errno : NotRegularJournal;
    close(fd);
    errno = error;
    return false;
  }
  text.clear();
  char buffer[8192];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      close(fd);
      errno = error;
      return false;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return true;
}

// The length of the journal's whole lines.
std::size_t WholeLinesLength(const std::string& text) {
  const std::size_t lastEnd = text.rfind('\n');
  return lastEnd == std::string::npos ? 0 : lastEnd + 1;
}

InputEvent EventOf(const ScriptItem& item) {
  switch (item.kind) {
    case ScriptItem::Kind::Press:
      return InputEvent{InputEvent::Kind::Press, item.button, item.x, item.y, 0, {}};
    case ScriptItem::Kind::Key:
      return InputEvent{InputEvent::Kind::Key, 0, 0, 0, item.key, {}};
    case ScriptItem::Kind::Drop:
      return InputEvent{InputEvent::Kind::Drop, 0, 0, 0, 0, item.file};
    default:
      return InputEvent{};
  }
}

}  // namespace

bool JournalExists() {
  struct stat info {};
  return lstat(JournalName, &info) == 0;
}

bool TryReadJournal(std::vector<InputEvent>& events, std::string& error) {
  std::string text;
  if (!ReadJournalText(text)) {
    const int errnum = errno;
    error = std::string("cannot read ") + JournalName + ": " + ErrorText(errnum);
    return false;
  }
  text.resize(WholeLinesLength(text));
  std::istringstream in(text);
  std::vector<ScriptItem> items;
  if (!TryParseScript(in, items, error)) {
    error = std::string(JournalName) + ": " + error;
    return false;
  }
  events.clear();
  for (const ScriptItem& item : items) {
    if (item.kind == ScriptItem::Kind::Shot) {
      error = std::string(JournalName) + ": line " + std::to_string(item.line) + ": a shot is not an input event";
      return false;
    }
    events.push_back(EventOf(item));
  }
  return true;
}

std::optional<RunEnd> StartJournal(int& fd) {
  if (JournalExists() && std::rename(JournalName, OldJournalName) != 0)
    return SystemFileFailure("rename", JournalName, errno);
  fd = open(JournalName, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return SystemFileFailure("create", JournalName, errno);
  return std::nullopt;
}

std::optional<RunEnd> ContinueJournal(int& fd) {
  fd = open(JournalName, O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return SystemFileFailure("open", JournalName, errno);
  std::string text;
  if (!ReadJournalText(text)) return SystemFileFailure("read", JournalName, errno);
  const std::size_t whole = WholeLinesLength(text);
  if (whole != text.size() && ftruncate(fd, static_cast<off_t>(whole)) != 0)
    return SystemFileFailure("truncate", JournalName, errno);
  return std::nullopt;
}

std::optional<RunEnd> EndJournal(int fd) {
  close(fd);
  if (unlink(JournalName) != 0 && errno != ENOENT) return SystemFileFailure("remove", JournalName, errno);
  return std::nullopt;
}
