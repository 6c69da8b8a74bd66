#include "model/base_name.h"

#include <algorithm>

bool IsDiagramBaseName(std::string_view baseName) {
  const std::size_t slash = baseName.rfind('/');
  const std::string_view file = slash == std::string_view::npos ? baseName : baseName.substr(slash + 1);
  if (file.size() < 2) return false;
  const char kind = file[0];
  if (kind != 'p' && kind != 'P' && kind != 'v' && kind != 'V') return false;
  return std::all_of(file.begin() + 1, file.end(), [](char c) { return c >= '0' && c <= '9'; });
}
