#include "platform/console.h"

#include <unistd.h>

#include <cstdio>

void ConsoleWriteLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Only a terminal has a text screen to clear; a file or pipe gets nothing.
void ConsoleClear() {
  if (isatty(STDOUT_FILENO) == 0) return;
  std::fputs("\x1b[2J\x1b[H", stdout);
  std::fflush(stdout);
}
