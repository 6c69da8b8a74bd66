#include "output/diagram_save.h"

#include <string>

#include "model/options.h"
#include "output/postscript.h"
#include "files/text_file.h"
#include "texts/texts.h"

namespace {

std::string LabelNumber(MoveNumber number, bool wrap) {
  if (wrap && number > 100) number = (number - 1) % 100 + 1;
  return std::to_string(number);
}

std::string PointText(int column, int row) { return std::to_string(column) + " " + std::to_string(row); }

std::string StoneLine(const StoneRecord& first, int column, int row, bool wrap, const std::string& letter) {
  const bool black = first.colour != White;
  if (!letter.empty()) return "(" + letter + ") " + PointText(column, row) + (black ? " bst" : " wst");
  if (first.unlabeled != 0) return PointText(column, row) + (black ? " bs" : " ws");
  return "(" + LabelNumber(first.number, wrap) + ") " + PointText(column, row) + (black ? " bst" : " wst");
}

// The moves played on the point after its first stone, in the order placed, full numbers
// always: "12, 40". Stones placed in setup mode are no moves and are not named.
std::string LaterMoves(const StoneRecord& first) {
  std::string line;
  for (const StoneRecord* later = first.next; later != nullptr; later = later->next) {
    if (later->unlabeled != 0) continue;
    if (!line.empty()) line += ", ";
    line += std::to_string(later->number);
  }
  return line;
}

// A note names what its diagram shows on the point: "12, 40 on 3" after a numbered stone,
// "12, 40 at a" after a stone the diagram shows without a number (carried over or set up),
// which the diagram labels with that letter.
std::string NoteLine(const StoneRecord& first, const std::string& later, const std::string& letter) {
  if (!letter.empty()) return later + " " + AtLetter + letter;
  return later + " " + PromptTexts[Prompt::On] + std::to_string(first.number);
}

// The k-th letter not used by a label of the diagram: a..z, A..Z, then aa, ab, ...
std::string NextLetter(int& k, const std::string& used) {
  static const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  while (true) {
    const int n = k++;
    std::string letter;
    if (n < 52) {
      letter = std::string(1, alphabet[static_cast<std::size_t>(n)]);
      if (used.find(letter[0]) != std::string::npos) continue;
    } else {
      letter = std::string(1, alphabet[static_cast<std::size_t>((n - 52) / 26 % 26)]) +
               alphabet[static_cast<std::size_t>((n - 52) % 26)];
    }
    return letter;
  }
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
                       const Options& options, const std::vector<MoveNumber>& passes) {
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

  std::string used;  // the characters of the diagram's labels, which letters must not repeat
  for (std::size_t i = 0; i < marks.count && i < marks.entries.size(); ++i) {
    used += static_cast<char>(marks.entries[i].character);
  }
  int letters = 0;
  for (int column = -gridmax; column <= gridmax; ++column) {
    for (int row = -gridmax; row <= gridmax; ++row) {
      const StoneRecord* first = chain(column, row);
      if (first == nullptr) continue;
      const std::string later = first->next != nullptr ? LaterMoves(*first) : "";
      const std::string letter = !later.empty() && first->unlabeled != 0 ? NextLetter(letters, used) : "";
      WriteLine(diagram, StoneLine(*first, column, row, wrap, letter));
      if (!later.empty()) WriteLine(notes, NoteLine(*first, later, letter));
    }
  }

  for (const MoveNumber number : passes) WriteLine(notes, std::to_string(number) + PassNote);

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
