#pragma once
#include <string>

// "cannot OPERATION FILE: REASON", the file's control bytes escaped and a long name cut, so
// that the report stays one line.
std::string FileFailureText(const std::string& operation, const std::string& file, const std::string& reason);
// Runs body and returns its exit code. An allocation that fails inside it unwinds to here,
// so that every file being written on the way is thrown away and its temporary removed;
// then the out-of-memory report goes to standard error and the code is 1.
int EndingOutOfMemory(int (*body)(int, char**), int argc, char** argv);
