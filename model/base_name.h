#pragma once
// The base name of the final files, as the dialog and the command line take it.
#include <cstddef>
#include <string_view>

// True when the file part of the name (after the last '/') is a diagram's own name: p or v
// then digits, in either case (a file system may not tell p1 from P1). The final files of
// such a name would replace that diagram and its notes while they are being gathered.
bool IsDiagramBaseName(std::string_view baseName);

// The longest suffix a final file adds to the base name (".sgf", ".eps", ".par", ".pdf"),
// and the most bytes one part of a path may hold on the file systems the program writes to.
inline constexpr std::size_t LongestFinalSuffix = 4;
inline constexpr std::size_t FileNamePartLimit = 255;

enum class BaseNameFault {
  None,
  DiagramName,  // IsDiagramBaseName
  NoFileName,   // empty, or its last part is empty, "." or "..": the files would be "/.sgf"
  TooLong,      // its last part and the longest suffix pass FileNamePartLimit
  NulByte,      // no file name can hold it
};

// Why the final files of this base name could not be written under it, or None. Checked
// when the name is taken, so that a run never reaches "Stop" with files it cannot make.
BaseNameFault CheckBaseName(std::string_view baseName);
