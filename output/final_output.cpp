#include "output/final_output.h"

#include "output/postscript.h"
#include "files/text_file.h"
#include "texts/texts.h"

namespace {

void CopyLines(FileJob& job, const std::string& name, TextFile& to) {
  TextFile from = job.Open(name);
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

FileResult AssembleOutput(FileSystem& fs, std::uint32_t variationCount, std::uint32_t mainCount, bool eps,
                          bool printable, bool withComments, bool separateFiles, const std::string& baseName,
                          int gridmax) {
  FileJob job(fs);
  if (!separateFiles) {
    TextFile out = job.Create(baseName + (eps ? ".eps" : ".par"));
    if (eps) WriteProlog(out, gridmax);
    ForEachDiagram(variationCount, mainCount,
                   [&](char kind, std::uint32_t i) { CopyLines(job, DiagramName(kind, i, ".par"), out); });
    WriteTrailer(out, eps, printable);
    CloseTextFile(out);
  } else if (eps) {
    ForEachDiagram(variationCount, mainCount, [&](char kind, std::uint32_t i) {
      TextFile from = job.Open(DiagramName(kind, i, ".par"));
      TextFile out = job.Create(DiagramName(kind, i, ".eps"));
      WriteProlog(out, gridmax);
      while (!AtEndOfFile(from)) WriteLine(out, ReadTextLine(from));
      CloseTextFile(from);
      WriteTrailer(out, eps, printable);
      CloseTextFile(out);
    });
  }

  if (!withComments) {
    TextFile out = job.Create(baseName + ".st");
    ForEachDiagram(variationCount, mainCount, [&](char kind, std::uint32_t i) {
      WriteLine(out, PromptTexts[Prompt::CommentsOnDiagram] + std::to_string(i));
      CopyLines(job, DiagramName(kind, i, ".st"), out);
    });
    CloseTextFile(out);
  }
  return job.failure();
}
