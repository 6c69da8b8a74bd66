#pragma once
// Text files in the current directory. Every operation is checked as it returns; a failure
// ends the program through FatalFileError.
#include <cstdio>
#include <string>
#include <string_view>

struct TextFile {
  std::FILE* handle = nullptr;
  std::string name;
};

// Creates the file, replacing one of the same name.
TextFile CreateTextFile(const std::string& name);
TextFile OpenTextFile(const std::string& name);
bool AtEndOfFile(TextFile& file);
// The next line, whole however long, without its line end (CR LF or LF).
std::string ReadTextLine(TextFile& file);
void WriteText(TextFile& file, std::string_view text);
// The text and a CR LF line end.
void WriteLine(TextFile& file, std::string_view text);
void CloseTextFile(TextFile& file);

// Test hook: the nth call (counting from 1) of the named operation ("create", "open",
// "read", "write", "close") from now on fails with errnum. 0 clears it.
void InjectFileFault(const std::string& operation, int nth, int errnum);
