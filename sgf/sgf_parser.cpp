#include "sgf/sgf_parser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "sgf/sgf_charset.h"
#include "sgf/sgf_text.h"

const SgfProperty* FindProperty(const SgfNode& node, const std::string& id) {
  for (const SgfProperty& property : node.properties) {
    if (property.id == id) return &property;
  }
  return nullptr;
}

void LinkChild(SgfCollection& collection, int parent, int node) {
  collection.nodes[static_cast<std::size_t>(node)].parent = parent;
  if (parent < 0) return;
  SgfNode& up = collection.nodes[static_cast<std::size_t>(parent)];
  if (up.lastChild < 0) {
    up.firstChild = node;
  } else {
    collection.nodes[static_cast<std::size_t>(up.lastChild)].nextSibling = node;
  }
  up.lastChild = node;
}

std::string FormatSgfError(const std::string& file, const SgfError& error) {
  return ShownInMessage(file) + ":" + std::to_string(error.line) + ":" + std::to_string(error.column) + ": " + error.message;
}

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

std::string Shown(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 32 && byte < 127) return std::string("'") + c + "'";
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "0x%02X", byte);
  return buffer;
}

bool IsBreak(char c) { return c == '\n' || c == '\r'; }

// The 1-based line and column of byte offsets, counted only when a position is asked for and
// only over the bytes since the last one asked ("\r\n", "\n\r", "\r" and "\n" each end one
// line). Offsets must be asked in increasing order; a position is only ever asked at a byte
// that is not a line break, or at the end, so a two-byte break never straddles two calls.
class LineCounter {
 public:
  explicit LineCounter(std::string_view bytes) : bytes_(bytes) {}
  void At(std::size_t offset, int& line, int& column) {
    const char* const data = bytes_.data();
    std::size_t at = counted_;
    while (at < offset) {
      const char c = data[at++];
      if (!IsBreak(c)) continue;
      if (at < bytes_.size() && IsBreak(data[at]) && data[at] != c) ++at;
      ++line_;
      lineStart_ = at;
    }
    counted_ = std::max(at, offset);
    line = line_;
    column = static_cast<int>(offset - lineStart_) + 1;
  }

 private:
  std::string_view bytes_;
  std::size_t counted_ = 0;
  std::size_t lineStart_ = 0;
  int line_ = 1;
};

struct Parser {
  explicit Parser(std::string_view input) : bytes(input), lines(input) {}
  std::string_view bytes;
  std::size_t pos = 0;
  LineCounter lines;
  SgfParseResult result;
  std::vector<SgfValue> scratchValues;  // the property being read
  // No byte above 0x7F: every value is UTF-8 already, whatever CA says.
  bool ascii = false;

  bool AtEnd() const { return pos >= bytes.size(); }
  char Peek() const { return bytes[pos]; }
  void SkipSpace() {
    while (pos < bytes.size() && IsSpace(bytes[pos])) ++pos;
  }
  template <typename T>
  void Where(std::size_t offset, T& item) {
    lines.At(offset, item.line, item.column);
  }

  bool Fail(int line, int column, std::string message) {
    result.ok = false;
    result.error = SgfError{line, column, std::move(message)};
    return false;
  }
  bool FailAt(std::size_t offset, std::string message) {
    int line = 0;
    int column = 0;
    lines.At(offset, line, column);
    return Fail(line, column, std::move(message));
  }

  // Moves to the next "(" that is followed, after white space, by ";". False at the end.
  bool FindTreeStart() {
    while (true) {
      const void* open = std::memchr(bytes.data() + pos, '(', bytes.size() - pos);
      if (open == nullptr) {
        pos = bytes.size();
        return false;
      }
      pos = static_cast<std::size_t>(static_cast<const char*>(open) - bytes.data());
      std::size_t look = pos + 1;
      while (look < bytes.size() && IsSpace(bytes[look])) ++look;
      if (look < bytes.size() && bytes[look] == ';') return true;
      ++pos;
    }
  }

  // The value from its '[' to the first ']' that no '\' escapes, appended to values.
  bool ReadValue(const std::string& id, std::vector<SgfValue>& values) {
    const std::size_t open = pos;
    const std::size_t start = pos + 1;
    std::size_t at = start;
    while (true) {
      const auto* stop = static_cast<const char*>(std::memchr(bytes.data() + at, ']', bytes.size() - at));
      if (stop == nullptr) return FailAt(open, "unterminated value of property " + ShownInMessage(id) + ": no closing ']'");
      const auto close = static_cast<std::size_t>(stop - bytes.data());
      std::size_t backslashes = 0;
      while (close - backslashes > start && bytes[close - backslashes - 1] == '\\') ++backslashes;
      at = close + 1;
      if (backslashes % 2 == 0) break;
    }
    SgfValue& value = values.emplace_back(SgfValue{std::string(bytes.data() + start, at - 1 - start), 0, 0});
    Where(open, value);
    pos = at;
    return true;
  }

  // Reads one property into properties. Its values gather in a reused scratch list first, so
  // that the property's own list is allocated once, at its final size.
  bool ReadProperty(std::vector<SgfProperty>& properties) {
    const std::size_t begin = pos;
    std::size_t capitals = 0;
    while (pos < bytes.size() && (IsUpper(bytes[pos]) || IsLower(bytes[pos]))) capitals += IsUpper(bytes[pos++]);
    std::string id;
    if (capitals == pos - begin) {
      id.assign(bytes.data() + begin, capitals);
    } else {
      id.reserve(capitals);
      for (std::size_t i = begin; i < pos; ++i) {
        if (IsUpper(bytes[i])) id += bytes[i];
      }
    }
    if (id.empty()) {
      return FailAt(begin,
                    "property name \"" + ShownInMessage(bytes.substr(begin, pos - begin)) + "\" has no capital letter");
    }
    SgfProperty* property = nullptr;
    for (SgfProperty& earlier : properties) {
      if (earlier.id == id) {
        property = &earlier;
        break;
      }
    }
    int line = 0;
    int column = 0;
    lines.At(begin, line, column);
    SkipSpace();
    if (AtEnd()) return FailAt(pos, "unexpected end of file after property " + ShownInMessage(id));
    if (Peek() != '[') return FailAt(pos, "property " + ShownInMessage(id) + " has no value");
    scratchValues.clear();
    while (!AtEnd() && Peek() == '[') {
      if (!ReadValue(id, scratchValues)) return false;
      SkipSpace();
    }
    // A property given twice in a node: the later values join the earlier property.
    if (property == nullptr) {
      property = &properties.emplace_back(SgfProperty{std::move(id), {}, line, column});
      property->values.reserve(scratchValues.size());
    }
    property->values.insert(property->values.end(), std::make_move_iterator(scratchValues.begin()),
                            std::make_move_iterator(scratchValues.end()));
    return true;
  }

  // One game tree from its '(' to the matching ')', with an explicit stack of the nodes
  // that each open '(' continues from.
  bool ReadGameTree() {
    std::vector<int> open;
    int current = -1;
    int root = -1;
    int treeLine = 0;
    int treeColumn = 0;
    lines.At(pos, treeLine, treeColumn);
    open.push_back(-1);
    ++pos;  // '('
    bool expectNode = true;  // right after '(' a node must follow
    while (true) {
      SkipSpace();
      if (AtEnd()) {
        return FailAt(pos, "unexpected end of file: " + std::to_string(open.size()) +
                               " game tree(s) not closed with ')' (the game begins at line " +
                               std::to_string(treeLine) + ", column " + std::to_string(treeColumn) + ")");
      }
      const char c = Peek();
      if (expectNode && c != ';') {
        return FailAt(pos, "a game tree must begin with a node ';', found " + Shown(c));
      }
      expectNode = false;
      if (c == ';') {
        const int index = static_cast<int>(result.collection.nodes.size());
        SgfNode& node = result.collection.nodes.emplace_back();
        Where(pos, node);
        ++pos;
        LinkChild(result.collection, current, index);
        if (root < 0) {
          root = index;
          result.collection.games.push_back(root);
        }
        current = index;
        while (true) {
          SkipSpace();
          if (AtEnd() || !(IsUpper(Peek()) || IsLower(Peek()))) break;
          if (!ReadProperty(result.collection.nodes[static_cast<std::size_t>(index)].properties)) return false;
        }
      } else if (c == '(') {
        open.push_back(current);
        ++pos;
        expectNode = true;
      } else if (c == ')') {
        ++pos;
        current = open.back();
        open.pop_back();
        if (open.empty()) return true;
      } else {
        return FailAt(pos, "unexpected character " + Shown(c) + " in a game tree");
      }
    }
  }

  void Run() {
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size()); nul != nullptr) {
      FailAt(static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()),
             "binary data (a NUL byte), not an SGF file");
      return;
    }
    SkipSpace();
    if (AtEnd()) {
      Fail(1, 1, "empty file: no SGF game in it");
      return;
    }
    const std::size_t first = pos;
    if (!FindTreeStart()) {
      FailAt(first, "not an SGF file: no game tree starting with \"(;\"");
      return;
    }
    // One growth of the node table instead of many: a node takes at least its ';' and, in
    // any real file, a few bytes of properties.
    std::size_t semicolons = 0;
    unsigned high = 0;
    for (const char c : bytes) {
      semicolons += c == ';';
      high |= static_cast<unsigned char>(c);
    }
    ascii = high < 0x80;
    result.collection.nodes.reserve(std::min(semicolons, bytes.size() / 4 + 16));
    while (true) {
      if (!ReadGameTree()) return;
      if (!FindTreeStart()) break;
    }
    result.ok = true;
  }
};

}  // namespace

SgfParseResult ParseSgf(std::string_view bytes) {
  std::string decoded;
  const bool whole = DecodeWholeFile(bytes, decoded);
  Parser parser(whole ? std::string_view(decoded) : bytes);
  parser.Run();
  if (!parser.result.ok) {
    parser.result.collection = SgfCollection{};
    return std::move(parser.result);
  }
  if (whole || parser.ascii) {
    MarkAsUtf8(parser.result.collection);
  } else {
    ConvertToUtf8(parser.result.collection);
  }
  return std::move(parser.result);
}
