#include "platform/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

LockOutcome TryLockRunDirectory(RunLock& lock, int& errnum) { return TryLockRunDirectoryAt(AT_FDCWD, lock, errnum); }

LockOutcome TryLockRunDirectoryAt(int directory, RunLock& lock, int& errnum) {
  // A run that ends removes the lock file while it holds the lock; a run that opened that
  // file just before may then get the lock of a file no longer in the directory, so the
  // lock only counts once the name still leads to the file locked.
  for (;;) {
    const int fd = openat(directory, RunLockName, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
      errnum = errno;
      return LockOutcome::Failed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      errnum = errno;
      close(fd);
      return errnum == EWOULDBLOCK ? LockOutcome::HeldByAnotherRun : LockOutcome::Failed;
    }
    struct stat held {};
    struct stat named {};
    if (fstat(fd, &held) != 0) {
      errnum = errno;
      close(fd);
      return LockOutcome::Failed;
    }
    if (fstatat(directory, RunLockName, &named, 0) == 0) {
      if (held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
        lock.fd = fd;
        lock.directory = directory;
        return LockOutcome::Taken;
      }
    } else if (errno != ENOENT) {
      errnum = errno;
      close(fd);
      return LockOutcome::Failed;
    }
    close(fd);
  }
}

void ReleaseRunLock(RunLock& lock) {
  if (lock.fd < 0) return;
  unlinkat(lock.directory, RunLockName, 0);
  close(lock.fd);
  lock.fd = -1;
}
