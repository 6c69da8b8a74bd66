#include "platform/console.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// The first write to standard output that failed; a full disk or a closed pipe must not
// pass for a farewell shown.
int firstWriteError = 0;

void Flush() {
  errno = 0;
  if (std::fflush(stdout) != 0 && firstWriteError == 0) firstWriteError = errno != 0 ? errno : EIO;
}

}  // namespace

void ConsoleWriteLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  Flush();
}

// Only a terminal has a text screen to clear; a file or pipe gets nothing.
void ConsoleClear() {
  if (isatty(STDOUT_FILENO) == 0) return;
  std::fputs("\x1b[2J\x1b[H", stdout);
  Flush();
}

int ConsoleWriteError() { return firstWriteError; }
