#pragma once
#include <string>

// The whole text of the script at path, "-" for standard input. False, with what went wrong
// (naming the file and the error), when it cannot be opened or read to its end: a script
// that could not be read must not run as a shorter one.
bool TryReadScriptText(const std::string& path, std::string& text, std::string& error);
