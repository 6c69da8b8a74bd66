#include "texts/texts.h"

#include <cstddef>
#include <string_view>

PromptTable PromptTexts;
CaptionTable CaptionTexts;

namespace {

// Every entry is at most this long; a longer text would be cut.
constexpr std::size_t TextLimit = 50;

std::string Entry(std::string_view text) { return std::string(text.substr(0, TextLimit)); }

}  // namespace

void FillPromptTexts(PromptTable& table) {
  // Entries 0 and 9 end with a blank: a number follows each directly in the note files.
  table[0] = Entry("Comments on diagram ");
  table[1] = Entry("Enter label; enter +,-,\\ to mark a stone");
  table[2] = Entry("Place label");
  table[3] = Entry("Move which stone?");
  table[4] = Entry("Whereto?");
  table[5] = Entry("Enter game moves");
  table[6] = Entry("Place black unlabeled stones");
  table[7] = Entry("Option not in use in variations");
  table[8] = Entry("Place white unlabeled stones");
  table[9] = Entry("on ");
}

void FillCaptionTexts(CaptionTable& table) {
  // The button captions 0..9 are not in command-code order.
  table[0] = Entry("Stop");
  table[1] = Entry("Save");
  table[2] = Entry("Black");
  table[3] = Entry("White");
  table[4] = Entry("Oops!");
  table[5] = Entry("Conv.");
  table[6] = Entry("Move");
  table[7] = Entry("New");
  table[8] = Entry("Label");
  table[9] = Entry("Var");
  table[10] = Entry("Next move:");
  table[11] = Entry("TAVORN");
  table[12] = Entry("Version 4.0");
  table[13] = Entry("29-4-1993");
  table[14] = Entry("Mirovanth");
  table[15] = Entry(".EPS");
  table[16] = Entry(".EPS, printable");
  table[17] = Entry("Liberty");
  table[18] = Entry(">100 round");
  table[19] = Entry("With comments");
  table[20] = Entry("Separate files");
  table[21] = Entry("9X9");
  table[22] = Entry("13X13");
  table[23] = Entry("19X19");
  table[24] = Entry("Conv. after Save");
  table[25] = Entry("Autosave: # mvs");
  table[26] = Entry("Filename");
  table[27] = Entry("OK");
  table[28] = Entry("Go isn't everything, Go is the only thing");
  table[29] = Entry(std::string(29, ' ') + "-melko");
  table[30] = Entry("TAVORN Version 4.0");
  table[31] = Entry("Mirovanth 1993");
  table[32] = Entry("... Have a nice day!");
}
