#include "platform/console.h"

#include <cstdio>

void ConsoleWriteLine(const std::string& line) { std::printf("%s\n", line.c_str()); }
void ConsoleClear() {}
