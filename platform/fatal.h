#pragma once
#include <string>

// "cannot OPERATION FILE: REASON", the file's control bytes escaped and a long name cut, so
// that the report stays one line.
std::string FileFailureText(const std::string& operation, const std::string& file, const std::string& reason);
// Ends the program at once: one line on standard error naming the operation, the file and
// the system's error number and text; exit code 1. Files are left as they are.
[[noreturn]] void FatalFileError(const std::string& operation, const std::string& file, int errnum);
// The same with the error already in words ("error 2: No such file or directory").
[[noreturn]] void FatalFileFailure(const std::string& operation, const std::string& file, const std::string& reason);
// Ends the program with an out-of-memory report, exit code 1.
[[noreturn]] void FatalOutOfMemory();
// Runs body and returns its exit code. An allocation that fails inside it unwinds to here,
// so that every file being written on the way is thrown away and its temporary removed,
// and then ends the program through FatalOutOfMemory.
int EndingOutOfMemory(int (*body)(int, char**), int argc, char** argv);
