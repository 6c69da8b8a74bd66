#pragma once
#include <string>

// Opens /dev/null in place of a standard stream that was closed when the program started,
// so that no file the program opens can take its number and get the console's text. The
// stand-in is opened the wrong way round: reading a closed standard input, or writing a
// closed standard output, still fails (EBADF) as it would have.
void GuardStandardStreams();
// Flushes standard output at the end of a run. False, with the error number, when anything
// written to it was lost.
bool FinishStandardOutput(int& errnum);
