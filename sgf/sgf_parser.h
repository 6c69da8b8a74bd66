#pragma once
#include <string_view>

#include "sgf/sgf_tree.h"

struct SgfParseResult {
  bool ok = false;
  SgfCollection collection;
  SgfError error;  // when !ok
};

// Bytes to game trees. Strict about the structure (every value closed, every tree closed,
// nodes start with ';'), lenient where real files are sloppy: text before the first "(;" and
// after the last tree is skipped, old long property names are shortened, a property given
// twice in a node gets its values merged. Text values are converted to UTF-8 by the game's CA
// (sgf/sgf_charset.h says how).
// Linear in the input; no recursion.
SgfParseResult ParseSgf(std::string_view bytes);
