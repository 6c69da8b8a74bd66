#include "sgf/sgf_writer.h"

#include <vector>

namespace {

constexpr std::size_t NodeBreak = 60;
constexpr std::size_t PropertyBreak = 72;

struct Output {
  std::string text;
  std::size_t column = 0;

  void Put(char c) {
    text += c;
    column = c == '\n' ? 0 : column + 1;
  }
  void Put(const std::string& s) {
    text += s;
    const std::size_t newline = s.rfind('\n');
    column = newline == std::string::npos ? column + s.size() : s.size() - newline - 1;
  }
};

void WriteNode(Output& out, const SgfNode& node, bool opensTree) {
  if (out.column > NodeBreak) out.Put('\n');
  if (opensTree) out.Put('(');
  out.Put(';');
  for (const SgfProperty& property : node.properties) {
    if (out.column > PropertyBreak) out.Put('\n');
    out.Put(property.id);
    for (const SgfValue& value : property.values) {
      out.Put('[');
      out.Put(value.raw);
      out.Put(']');
    }
  }
}

}  // namespace

std::string WriteSgf(const SgfCollection& collection) {
  Output out;
  enum class Step { Node, OpenNode, Close };
  struct Item {
    Step step;
    int node;
  };
  std::vector<Item> stack;
  std::vector<int> children;
  for (const int root : collection.games) {
    stack.push_back(Item{Step::Close, -1});
    stack.push_back(Item{Step::OpenNode, root});
    while (!stack.empty()) {
      const Item item = stack.back();
      stack.pop_back();
      if (item.step == Step::Close) {
        out.Put(')');
        continue;
      }
      const SgfNode& node = collection.nodes[static_cast<std::size_t>(item.node)];
      WriteNode(out, node, item.step == Step::OpenNode);
      if (node.firstChild < 0) continue;
      if (collection.nodes[static_cast<std::size_t>(node.firstChild)].nextSibling < 0) {
        stack.push_back(Item{Step::Node, node.firstChild});
        continue;
      }
      children.clear();
      for (int c = node.firstChild; c >= 0; c = collection.nodes[static_cast<std::size_t>(c)].nextSibling) {
        children.push_back(c);
      }
      for (auto c = children.rbegin(); c != children.rend(); ++c) {
        stack.push_back(Item{Step::Close, -1});
        stack.push_back(Item{Step::OpenNode, *c});
      }
    }
    out.Put('\n');
  }
  return out.text;
}
