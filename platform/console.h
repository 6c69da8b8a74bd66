#pragma once
#include <string>

// The text console: whole lines in order, and a clear of the text screen.
void ConsoleWriteLine(const std::string& line);
void ConsoleClear();
// The error number of the first write to the console that failed, 0 when none did.
int ConsoleWriteError();
