#include "output/diagram_save.h"

#include <string>

#include "model/options.h"
#include "output/postscript.h"
#include "files/text_file.h"
#include "texts/texts.h"

namespace {

std::string LabelNumber(std::uint16_t number, bool wrap) {
  if (wrap && number > 100) number = static_cast<std::uint16_t>((number - 1) % 100 + 1);
  return std::to_string(number);
}

std::string PointText(int column, int row) { return std::to_string(column) + " " + std::to_string(row); }

std::string StoneLine(const StoneRecord& first, int column, int row, bool wrap) {
  const bool black = first.colour != White;
  if (first.unlabeled != 0) return PointText(column, row) + (black ? " bs" : " ws");
  return "(" + LabelNumber(first.number, wrap) + ") " + PointText(column, row) + (black ? " bst" : " wst");
}

// "12, 40 on 3": the later stones in the order placed, then the first. Full numbers always.
std::string NoteLine(const StoneRecord& first) {
  std::string line;
  for (const StoneRecord* later = first.next; later != nullptr; later = later->next) {
    if (!line.empty()) line += ", ";
    line += std::to_string(later->number);
  }
  return line + " " + PromptTexts[Prompt::On] + std::to_string(first.number);
}

std::string MarkLine(const MarkEntry& mark, const PointGrid& top) {
  const char character = static_cast<char>(mark.character);
  const std::string point = PointText(mark.column, mark.row);
  if (character == '+' || character == '-' || character == '\\') {
    // A sign on a point without a stone is drawn on a white stone, as the screen shows it.
    const StoneRecord* now = PointGrid::Holds(mark.column, mark.row) ? top(mark.column, mark.row) : nullptr;
    const char* colour = now != nullptr && now->colour != White ? "1 " : "0 ";
    const char* procedure = character == '+' ? " ps" : character == '-' ? " ms" : " ts";
    return colour + point + procedure;
  }
  return "(" + PostScriptStringBody(std::string_view(&character, 1)) + ")  " + point + " fs";
}

}  // namespace

FileResult SaveDiagram(FileSystem& fs, const PointGrid& chain, const PointGrid& top, const MarkList& marks,
                       bool isVariation, std::uint32_t& variationCount, std::uint32_t& mainCount,
                       const Options& options) {
  FileJob job(fs);
  std::uint32_t& count = isVariation ? variationCount : mainCount;
  count += 1;
  const std::string stem = (isVariation ? "v" : "p") + std::to_string(count);
  const std::string noteName = stem + ".st";

  const int gridmax = options.gridmax;
  const bool wrap = options.numberWrapping;

  TextFile diagram = job.Create(stem + ".par");
  TextFile notes = job.Create(noteName);
  WriteLine(diagram, "board");
  WriteLine(diagram, "");

  for (int column = -gridmax; column <= gridmax; ++column) {
    for (int row = -gridmax; row <= gridmax; ++row) {
      const StoneRecord* first = chain(column, row);
      if (first == nullptr) continue;
      WriteLine(diagram, StoneLine(*first, column, row, wrap));
      if (first->next != nullptr) WriteLine(notes, NoteLine(*first));
    }
  }

  for (std::size_t i = 0; i < marks.count && i < marks.entries.size(); ++i)
    WriteLine(diagram, MarkLine(marks.entries[i], top));

  CloseTextFile(notes);

  if (options.withComments) {
    notes = job.Open(noteName);
    if (!AtEndOfFile(notes)) {
      WriteText(diagram, "(");
      for (;;) {
        WriteText(diagram, PostScriptStringBody(ReadTextLine(notes)));
        if (AtEndOfFile(notes)) break;
        WriteText(diagram, ", ");
      }
      WriteLine(diagram, ") comment");
    }
    CloseTextFile(notes);
  }

  WriteLine(diagram, "");
  CloseTextFile(diagram);
  return job.failure();
}
