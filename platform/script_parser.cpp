#include "platform/script_parser.h"

#include <charconv>

#include "platform/graphics.h"
#include "platform/shown_text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The line's words, split at runs of blanks.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

bool TryParseNumber(const std::string& word, const char* what, int low, int high, int& value, std::string& error) {
  const char* end = word.data() + word.size();
  long parsed = 0;
  const auto [ptr, ec] = std::from_chars(word.data(), end, parsed);
  if (ec == std::errc::result_out_of_range) {
    error = std::string(what) + " " + ShownText(word) + " is outside " + std::to_string(low) + ".." + std::to_string(high);
    return false;
  }
  if (ec != std::errc() || ptr != end) {
    error = std::string(what) + " \"" + ShownText(word) + "\" is not a whole number";
    return false;
  }
  if (parsed < low || parsed > high) {
    error = std::string(what) + " " + ShownText(word) + " is outside " + std::to_string(low) + ".." + std::to_string(high);
    return false;
  }
  value = static_cast<int>(parsed);
  return true;
}

ScriptItem ItemOf(ScriptItem::Kind kind, int line) {
  ScriptItem item;
  item.kind = kind;
  item.line = line;
  return item;
}

ScriptItem KeyItem(std::uint8_t key, int line) {
  ScriptItem item = ItemOf(ScriptItem::Kind::Key, line);
  item.key = key;
  return item;
}

bool TryParsePress(const std::vector<std::string>& words, int button, int line, std::vector<ScriptItem>& items,
                   std::string& error) {
  if (words.size() != 3) {
    error = words[0] + " takes two numbers, X and Y";
    return false;
  }
  ScriptItem item = ItemOf(ScriptItem::Kind::Press, line);
  item.button = button;
  if (!TryParseNumber(words[1], "x", 0, ScreenWidth - 1, item.x, error)) return false;
  if (!TryParseNumber(words[2], "y", 0, ScreenHeight - 1, item.y, error)) return false;
  items.push_back(item);
  return true;
}

}  // namespace

bool TryParseScriptLine(const std::string& text, int line, std::vector<ScriptItem>& items, std::string& error) {
  const std::vector<std::string> words = Words(text);
  if (words.empty() || words[0][0] == '#') return true;
  const std::string& event = words[0];
  if (event == "click" || event == "rclick") return TryParsePress(words, event == "click" ? 0 : 1, line, items, error);
  if (event == "key") {
    if (words.size() != 2) {
      error = "key takes one character code";
      return false;
    }
    int code = 0;
    if (!TryParseNumber(words[1], "key code", 0, 255, code, error)) return false;
    items.push_back(KeyItem(static_cast<std::uint8_t>(code), line));
    return true;
  }
  if (event == "drop") {
    // A path may hold blanks: it is everything after the one blank that follows the word.
    const std::size_t after = text.find("drop") + 4;
    if (after + 1 >= text.size() || text[after] != ' ') {
      error = "drop must be followed by one blank and the file's path";
      return false;
    }
    ScriptItem item = ItemOf(ScriptItem::Kind::Drop, line);
    item.file = text.substr(after + 1);
    items.push_back(item);
    return true;
  }
  if (event == "type") {
    // Every character after the one blank that follows the word, blanks included.
    const std::size_t after = text.find("type") + 4;
    if (after >= text.size() || text[after] != ' ') {
      error = "type must be followed by one blank and the text";
      return false;
    }
    for (std::size_t i = after + 1; i < text.size(); ++i)
      items.push_back(KeyItem(static_cast<std::uint8_t>(text[i]), line));
    return true;
  }
  if (event == "shot") {
    if (words.size() != 2) {
      error = "shot takes one file name";
      return false;
    }
    ScriptItem item = ItemOf(ScriptItem::Kind::Shot, line);
    item.file = words[1];
    items.push_back(item);
    return true;
  }
  if (event == "close") {
    if (words.size() != 1) {
      error = "close takes nothing after it";
      return false;
    }
    items.push_back(ItemOf(ScriptItem::Kind::Close, line));
    return true;
  }
  error = "unknown event \"" + ShownText(event) + "\" (click, rclick, key, type, shot, drop or close)";
  return false;
}

bool TryParseScript(std::istream& in, std::vector<ScriptItem>& items, std::string& error) {
  items.clear();
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::string what;
    if (!TryParseScriptLine(text, line, items, what)) {
      error = "line " + std::to_string(line) + ": " + what;
      return false;
    }
  }
  if (in.bad()) {
    error = "the script could not be read after line " + std::to_string(line);
    return false;
  }
  return true;
}
