#include "output/final_output.h"

#include <vector>

#include "core/options.h"
#include "output/postscript.h"
#include "platform/files.h"
#include "texts/texts.h"

namespace {

void CopyLines(const std::string& name, TextFile& to) {
  TextFile from = OpenTextFile(name);
  while (!AtEndOfFile(from)) WriteLine(to, ReadTextLine(from));
  CloseTextFile(from);
}

std::string DiagramName(char kind, std::uint32_t number, const char* extension) {
  return kind + std::to_string(number) + extension;
}

// The diagrams in the order they are gathered: the main line, then the variations.
template <typename Visit>
void ForEachDiagram(std::uint32_t variationCount, std::uint32_t mainCount, Visit visit) {
  for (std::uint32_t i = 1; i <= mainCount; ++i) visit('p', i);
  for (std::uint32_t i = 1; i <= variationCount; ++i) visit('v', i);
}

}  // namespace

void AssembleOutput(std::uint32_t variationCount, std::uint32_t mainCount, bool eps, bool printable,
                    bool withComments, bool separateFiles, const std::string& baseName) {
  const int gridmax = GameOptions.gridmax;
  if (!separateFiles) {
    TextFile out = CreateTextFile(baseName + (eps ? ".eps" : ".par"));
    if (eps) WriteProlog(out, gridmax);
    ForEachDiagram(variationCount, mainCount,
                   [&](char kind, std::uint32_t i) { CopyLines(DiagramName(kind, i, ".par"), out); });
    WriteTrailer(out, eps, printable);
    CloseTextFile(out);
  } else if (eps) {
    ForEachDiagram(variationCount, mainCount, [&](char kind, std::uint32_t i) {
      // The body is read first: its notes decide how far the bounding box reaches down.
      TextFile from = OpenTextFile(DiagramName(kind, i, ".par"));
      std::vector<std::string> body;
      while (!AtEndOfFile(from)) body.push_back(ReadTextLine(from));
      CloseTextFile(from);
      TextFile out = CreateTextFile(DiagramName(kind, i, ".eps"));
      WriteProlog(out, gridmax, BodyNoteLines(body, gridmax));
      for (const std::string& line : body) WriteLine(out, line);
      WriteTrailer(out, eps, printable);
      CloseTextFile(out);
    });
  }

  if (!withComments) {
    TextFile out = CreateTextFile(baseName + ".st");
    ForEachDiagram(variationCount, mainCount, [&](char kind, std::uint32_t i) {
      WriteLine(out, PromptTexts[0] + std::to_string(i));
      CopyLines(DiagramName(kind, i, ".st"), out);
    });
    CloseTextFile(out);
  }
}
