#include "platform/script_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string ErrorText(int errnum) { return "error " + std::to_string(errnum) + ": " + std::strerror(errnum); }

bool ReadAll(int fd, std::string& text, int& errnum) {
  char buffer[65536];
  for (;;) {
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
  const std::string name = standardInput ? "standard input" : "script " + path;
  int fd = STDIN_FILENO;
  if (!standardInput) {
    if (path.find('\0') != std::string::npos) {
      error = "cannot open " + name + ": " + std::strerror(EINVAL);
      return false;
    }
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      error = "cannot open " + name + ": " + std::strerror(errno);
      return false;
    }
  }
  text.clear();
  struct stat info {};
  int errnum = 0;
  bool read = false;
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    error = "cannot read " + name + ": it is a directory";
  } else if (!ReadAll(fd, text, errnum)) {
    error = "cannot read " + name + ": " + ErrorText(errnum);
  } else {
    read = true;
  }
  if (!standardInput) close(fd);
  return read;
}
