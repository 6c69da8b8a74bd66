#pragma once
// The files that the final output makes, besides the diagrams' own, for a run of three
// main-line diagrams and one variation with the base name "default", by the options.
#include <string>
#include <vector>

struct FileSetCase {
  bool separate, eps, comments;
  std::vector<std::string> made;  // sorted
};

inline const FileSetCase FileSetCases[] = {
    {false, true, false, {"default.eps", "default.st"}},
    {false, true, true, {"default.eps"}},
    {false, false, false, {"default.par", "default.st"}},
    {false, false, true, {"default.par"}},
    {true, true, false, {"default.st", "p1.eps", "p2.eps", "p3.eps", "v1.eps"}},
    {true, true, true, {"p1.eps", "p2.eps", "p3.eps", "v1.eps"}},
    {true, false, false, {"default.st"}},
    {true, false, true, {}},
};
