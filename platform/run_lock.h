#pragma once
// One run per directory: two runs in one directory would overwrite each other's diagram
// files and journal. The lock is an flock on a file in the directory, held for the run and
// let go by the system however the process ends.
#include <fcntl.h>

#include <string>

inline constexpr const char* RunLockName = ".tavorn-lock";

struct RunLock {
  int fd = -1;
  int directory = AT_FDCWD;  // the directory locked, not owned
};

enum class LockOutcome { Taken, HeldByAnotherRun, Failed };

// Takes the lock of the current directory without waiting. Failed: errnum tells why the
// lock file could not be made.
LockOutcome TryLockRunDirectory(RunLock& lock, int& errnum);
// The same for the directory open at directory (which must stay open while it is held).
LockOutcome TryLockRunDirectoryAt(int directory, RunLock& lock, int& errnum);
// Removes the lock file, then lets go of the lock.
void ReleaseRunLock(RunLock& lock);
