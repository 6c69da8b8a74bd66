#include "sgf/sgf_text.h"

namespace {

bool IsBreak(char c) { return c == '\n' || c == '\r'; }

std::string Decode(std::string_view raw, bool keepBreaks) {
  std::string out;
  out.reserve(raw.size());
  std::size_t i = 0;
  auto skipBreak = [&raw](std::size_t at) {
    // One line break: "\r\n", "\n\r", "\n" or "\r".
    std::size_t next = at + 1;
    if (next < raw.size() && IsBreak(raw[next]) && raw[next] != raw[at]) ++next;
    return next;
  };
  while (i < raw.size()) {
    const char c = raw[i];
    if (c == '\\' && i + 1 < raw.size()) {
      if (IsBreak(raw[i + 1])) {
        i = skipBreak(i + 1);
      } else {
        out += raw[i + 1];
        i += 2;
      }
    } else if (IsBreak(c)) {
      out += keepBreaks ? '\n' : ' ';
      i = skipBreak(i);
    } else if (c == '\t' || c == '\v' || c == '\f') {
      out += ' ';
      ++i;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace

std::string DecodeText(std::string_view raw) { return Decode(raw, true); }
std::string DecodeSimpleText(std::string_view raw) { return Decode(raw, false); }

std::string EscapeValue(std::string_view text, bool composePart) {
  std::string out;
  out.reserve(text.size() + 2);
  for (const char c : text) {
    if (c == '\\' || c == ']' || (composePart && c == ':')) out += '\\';
    out += c;
  }
  return out;
}

bool SplitCompose(std::string_view raw, std::string_view& first, std::string_view& second) {
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\\') {
      ++i;
    } else if (raw[i] == ':') {
      first = raw.substr(0, i);
      second = raw.substr(i + 1);
      return true;
    }
  }
  return false;
}

std::string ShownInMessage(std::string_view text, std::size_t limit) {
  std::size_t end = text.size();
  if (end > limit) {
    end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  std::string shown;
  for (std::size_t i = 0; i < end; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 32 || byte == 127) {
      shown += '\\';
      shown += static_cast<char>('0' + (byte >> 6));
      shown += static_cast<char>('0' + ((byte >> 3) & 7));
      shown += static_cast<char>('0' + (byte & 7));
    } else {
      shown += text[i];
    }
  }
  if (end < text.size()) shown += "...";
  return shown;
}
