#pragma once
#include <string>

// "cannot OPERATION FILE: error N: TEXT", the file's control bytes escaped so that the
// report stays one line.
std::string FileErrorText(const std::string& operation, const std::string& file, int errnum);
// Ends the program at once: one line on standard error naming the operation, the file and
// the system's error number and text; exit code 1. Files are left as they are.
[[noreturn]] void FatalFileError(const std::string& operation, const std::string& file, int errnum);
// Ends the program with an out-of-memory report, exit code 1.
[[noreturn]] void FatalOutOfMemory();
// Makes allocation failures end the program through FatalOutOfMemory.
void InstallOutOfMemoryHandler();
