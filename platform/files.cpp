/*
 * Gives each text file operation a fixed answer: a file carries a null pointer and its name,
 * reading is at its end, the rest do nothing.
 */
#include "platform/files.h"

// Placeholder until the checked file operations land.
TextFile CreateTextFile(const std::string& name) { return TextFile{nullptr, name}; }
TextFile OpenTextFile(const std::string& name) { return TextFile{nullptr, name}; }
bool AtEndOfFile(TextFile&) { return true; }
std::string ReadTextLine(TextFile&) { return {}; }
void WriteText(TextFile&, std::string_view) {}
void WriteLine(TextFile&, std::string_view) {}
void CloseTextFile(TextFile&) {}
void InjectFileFault(const std::string&, int, int) {}
