#pragma once
// The event script's lines, one event each, read before anything runs.
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

struct ScriptItem {
  enum class Kind { Press, Key, Shot, Close, Drop };
  Kind kind = Kind::Close;
  int line = 0;       // in the script, from 1
  int button = 0;     // Press: 0 left, 1 right
  int x = 0;          // Press: screen pixel
  int y = 0;
  std::uint8_t key = 0;
  std::string file;   // Shot, Drop
};

// One line of the script: appends its items (none for a blank or # line, one key per
// character of a type line). On a malformed line: false, with what is wrong in error.
bool TryParseScriptLine(const std::string& text, int line, std::vector<ScriptItem>& items, std::string& error);
// The whole script. On a malformed line: false, with "line N: what is wrong" in error.
bool TryParseScript(std::istream& in, std::vector<ScriptItem>& items, std::string& error);
