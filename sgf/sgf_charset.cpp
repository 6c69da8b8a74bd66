#include "sgf/sgf_charset.h"

#include <cctype>
#include <cstddef>

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned minimum = 0;
    unsigned code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, minimum = 0x80, code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, minimum = 0x800, code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, minimum = 0x10000, code = lead & 0x07u;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3Fu);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

namespace {

enum class Charset { Utf8, Latin1, Other };

Charset CharsetOf(const SgfNode& root) {
  const SgfProperty* ca = FindProperty(root, "CA");
  if (ca == nullptr || ca->values.empty()) return Charset::Utf8;
  std::string name;
  for (const char c : ca->values.front().raw) {
    if (c != '-' && c != '_' && c != ' ') name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (name == "UTF8" || name == "USASCII" || name == "ASCII" || name.empty()) return Charset::Utf8;
  if (name == "ISO88591" || name == "LATIN1" || name == "ISOLATIN1" || name == "L1") return Charset::Latin1;
  return Charset::Other;
}

}  // namespace

void ConvertToUtf8(SgfCollection& collection) {
  const std::size_t count = collection.games.size();
  for (std::size_t g = 0; g < count; ++g) {
    const auto begin = static_cast<std::size_t>(collection.games[g]);
    const std::size_t end = g + 1 < count ? static_cast<std::size_t>(collection.games[g + 1]) : collection.nodes.size();
    const Charset charset = CharsetOf(collection.nodes[begin]);
    if (charset == Charset::Other) continue;
    for (std::size_t n = begin; n < end; ++n) {
      for (SgfProperty& property : collection.nodes[n].properties) {
        for (SgfValue& value : property.values) {
          if (charset == Charset::Latin1 || !IsValidUtf8(value.raw)) value.raw = Latin1ToUtf8(value.raw);
        }
      }
    }
  }
}
