#include "platform/script_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/shown_text.h"

namespace {

std::string ErrorText(int errnum) { return "error " + std::to_string(errnum) + ": " + std::strerror(errnum); }

// The most a script may hold: far more than any run needs, and no more than memory can
// take while a device such as /dev/zero is read.
constexpr std::size_t ScriptLimit = std::size_t{64} << 20;

bool ReadAll(int fd, std::string& text, int& errnum) {
  char buffer[65536];
  for (;;) {
    if (text.size() > ScriptLimit) {
      errnum = EFBIG;
      return false;
    }
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      errnum = errno;
      return false;
    }
    if (n == 0) return true;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

bool TryReadScriptText(const std::string& path, std::string& text, std::string& error) {
  const bool standardInput = path == "-";
  const std::string name = standardInput ? "standard input" : "script " + ShownText(path);
  int fd = STDIN_FILENO;
  if (!standardInput) {
    if (path.find('\0') != std::string::npos) {
      error = "cannot open " + name + ": " + std::strerror(EINVAL);
      return false;
    }
    // Not waiting on a pipe with no writer: only a regular file is read, checked below.
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
      error = "cannot open " + name + ": " + std::strerror(errno);
      return false;
    }
  }
  text.clear();
  struct stat info {};
  int errnum = 0;
  bool read = false;
  const bool known = fstat(fd, &info) == 0;
  if (known && S_ISDIR(info.st_mode)) {
    error = "cannot read " + name + ": it is a directory";
  } else if (known && !standardInput && !S_ISREG(info.st_mode)) {
    // A device or a pipe named as the script may never end; standard input may be anything.
    error = "cannot read " + name + ": not a regular file";
  } else if (!ReadAll(fd, text, errnum)) {
    error = "cannot read " + name + ": " + ErrorText(errnum);
  } else {
    read = true;
  }
  if (!standardInput) close(fd);
  return read;
}
