#include "platform/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/console.h"

void GuardStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    // open gives the lowest free number: this one, as the lower ones are open by now.
    if (opened >= 0 && opened != fd) close(opened);
  }
}

bool FinishStandardOutput(int& errnum) {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  const int flushError = errno;
  errnum = ConsoleWriteError();
  if (errnum == 0 && (!flushed || std::ferror(stdout) != 0)) errnum = flushError != 0 ? flushError : EIO;
  return errnum == 0;
}
