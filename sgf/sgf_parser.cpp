#include "sgf/sgf_parser.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "sgf/sgf_charset.h"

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
  return file + ":" + std::to_string(error.line) + ":" + std::to_string(error.column) + ": " + error.message;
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

// Walks the bytes keeping the 1-based line and column; "\r\n", "\n\r", "\r" and "\n" each
// end one line.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  char Peek() const { return bytes_[pos_]; }
  std::size_t Position() const { return pos_; }
  int Line() const { return line_; }
  int Column() const { return column_; }
  void Advance() {
    const char c = bytes_[pos_++];
    if (c == '\n' || c == '\r') {
      if (!AtEnd()) {
        const char after = bytes_[pos_];
        if ((after == '\n' || after == '\r') && after != c) ++pos_;
      }
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
  }
  void SkipSpace() {
    while (!AtEnd() && IsSpace(Peek())) Advance();
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int column_ = 1;
};

struct Parser {
  explicit Parser(std::string_view input) : bytes(input), in(input) {}
  std::string_view bytes;
  Cursor in;
  SgfParseResult result;

  bool Fail(int line, int column, std::string message) {
    result.ok = false;
    result.error = SgfError{line, column, std::move(message)};
    return false;
  }

  // Moves to the next "(" that is followed, after white space, by ";". False at the end.
  bool FindTreeStart() {
    while (!in.AtEnd()) {
      if (in.Peek() == '(') {
        std::size_t look = in.Position() + 1;
        while (look < bytes.size() && IsSpace(bytes[look])) ++look;
        if (look < bytes.size() && bytes[look] == ';') return true;
      }
      in.Advance();
    }
    return false;
  }

  bool ReadValue(const std::string& id, SgfValue& value) {
    value.line = in.Line();
    value.column = in.Column();
    in.Advance();  // '['
    const std::size_t start = in.Position();
    while (!in.AtEnd() && in.Peek() != ']') {
      if (in.Peek() == '\\') {
        in.Advance();
        if (in.AtEnd()) break;
      }
      in.Advance();
    }
    if (in.AtEnd()) {
      return Fail(value.line, value.column, "unterminated value of property " + id + ": no closing ']'");
    }
    value.raw.assign(bytes.substr(start, in.Position() - start));
    in.Advance();  // ']'
    return true;
  }

  bool ReadProperty(SgfNode& node) {
    SgfProperty property;
    property.line = in.Line();
    property.column = in.Column();
    std::string spelled;
    while (!in.AtEnd() && (IsUpper(in.Peek()) || IsLower(in.Peek()))) {
      spelled += in.Peek();
      if (IsUpper(in.Peek())) property.id += in.Peek();
      in.Advance();
    }
    if (property.id.empty()) {
      return Fail(property.line, property.column, "property name \"" + spelled + "\" has no capital letter");
    }
    in.SkipSpace();
    if (in.AtEnd() || in.Peek() != '[') {
      if (in.AtEnd()) return Fail(in.Line(), in.Column(), "unexpected end of file after property " + property.id);
      return Fail(in.Line(), in.Column(), "property " + property.id + " has no value");
    }
    while (!in.AtEnd() && in.Peek() == '[') {
      SgfValue value;
      if (!ReadValue(property.id, value)) return false;
      property.values.push_back(std::move(value));
      in.SkipSpace();
    }
    for (SgfProperty& earlier : node.properties) {
      if (earlier.id == property.id) {
        for (SgfValue& value : property.values) earlier.values.push_back(std::move(value));
        return true;
      }
    }
    node.properties.push_back(std::move(property));
    return true;
  }

  // One game tree from its '(' to the matching ')', with an explicit stack of the nodes
  // that each open '(' continues from.
  bool ReadGameTree() {
    std::vector<int> open;
    int current = -1;
    int root = -1;
    int treeLine = in.Line();
    int treeColumn = in.Column();
    open.push_back(-1);
    in.Advance();  // '('
    bool expectNode = true;  // right after '(' a node must follow
    while (true) {
      in.SkipSpace();
      if (in.AtEnd()) {
        return Fail(in.Line(), in.Column(),
                    "unexpected end of file: " + std::to_string(open.size()) +
                        " game tree(s) not closed with ')' (the game begins at line " + std::to_string(treeLine) +
                        ", column " + std::to_string(treeColumn) + ")");
      }
      const char c = in.Peek();
      if (expectNode && c != ';') {
        return Fail(in.Line(), in.Column(), "a game tree must begin with a node ';', found " + Shown(c));
      }
      expectNode = false;
      if (c == ';') {
        SgfNode node;
        node.line = in.Line();
        node.column = in.Column();
        in.Advance();
        const int index = static_cast<int>(result.collection.nodes.size());
        result.collection.nodes.push_back(std::move(node));
        LinkChild(result.collection, current, index);
        if (root < 0) {
          root = index;
          result.collection.games.push_back(root);
        }
        current = index;
        while (true) {
          in.SkipSpace();
          if (in.AtEnd() || !(IsUpper(in.Peek()) || IsLower(in.Peek()))) break;
          if (!ReadProperty(result.collection.nodes[static_cast<std::size_t>(index)])) return false;
        }
      } else if (c == '(') {
        open.push_back(current);
        in.Advance();
        expectNode = true;
      } else if (c == ')') {
        in.Advance();
        current = open.back();
        open.pop_back();
        if (open.empty()) return true;
      } else {
        return Fail(in.Line(), in.Column(), "unexpected character " + Shown(c) + " in a game tree");
      }
    }
  }

  void Run() {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\0') {
        Cursor at(bytes);
        while (at.Position() < i) at.Advance();
        Fail(at.Line(), at.Column(), "binary data (a NUL byte), not an SGF file");
        return;
      }
    }
    in.SkipSpace();
    if (in.AtEnd()) {
      Fail(1, 1, "empty file: no SGF game in it");
      return;
    }
    const int firstLine = in.Line();
    const int firstColumn = in.Column();
    if (!FindTreeStart()) {
      Fail(firstLine, firstColumn, "not an SGF file: no game tree starting with \"(;\"");
      return;
    }
    // One growth of the node table instead of many: a node takes at least its ';' and, in
    // any real file, a few bytes of properties.
    std::size_t semicolons = 0;
    for (const char c : bytes) semicolons += c == ';';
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
  Parser parser(bytes);
  parser.Run();
  if (!parser.result.ok) {
    parser.result.collection = SgfCollection{};
    return std::move(parser.result);
  }
  ConvertToUtf8(parser.result.collection);
  return std::move(parser.result);
}
