#pragma once
// The base name of the final files, as the dialog and the command line take it.
#include <string_view>

// True when the file part of the name (after the last '/') is a diagram's own name: p or v
// then digits, in either case (a file system may not tell p1 from P1). The final files of
// such a name would replace that diagram and its notes while they are being gathered.
bool IsDiagramBaseName(std::string_view baseName);
