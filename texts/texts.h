#pragma once
// Every text the program shows, and the two words it writes into note files: constant
// tables, read by named entry (PromptTexts[Prompt::EnterLabel]). No entry is longer than
// 50 characters.
#include <array>
#include <cstddef>
#include <string>

namespace Prompt {
enum : std::size_t {
  // CommentsOnDiagram, On and CommentsOnVariation end with a blank: a number follows each
  // directly in notes.
  CommentsOnDiagram, EnterLabel, PlaceLabel, MoveWhichStone, Whereto, EnterGameMoves,
  PlaceBlackStones, NotInVariations, PlaceWhiteStones, On, CommentsOnVariation, Count
};
}

namespace Caption {
enum : std::size_t {
  // The panel's buttons; not in command-code order.
  Stop, Save, Black, White, Oops, Conv, Move, New, Label, Var,
  NextMove,
  // The title lines of the first screen.
  Title, Version, Date, Author,
  // The options dialog.
  Eps, PrintableEps, Liberty, Round100, WithComments, SeparateFiles, Size9, Size13, Size19,
  ConvAfterSave, Autosave, Filename, Ok,
  // The farewell on the console.
  Motto, MottoAuthor, FarewellTitle, FarewellAuthor, NiceDay,
  Count
};
}

// What the options dialog says under its frame when it refuses an entry.
namespace Notice {
enum : std::size_t { DiagramBaseName, NoFileName, TooLongBaseName, Count };
}

using PromptTable = std::array<std::string, Prompt::Count>;
using CaptionTable = std::array<std::string, Caption::Count>;
using NoticeTable = std::array<std::string, Notice::Count>;

// The prompt after a file dropped onto the window could not be loaded.
inline constexpr const char* DroppedFileRefused = "Cannot load the dropped file";
// Follows the number of a pass in the notes: "12 pass".
inline constexpr const char* PassNote = " pass";
// Before the letter a diagram gives a stone it shows without a number: "57 at a".
inline constexpr const char* AtLetter = "at ";

extern const PromptTable PromptTexts;
extern const CaptionTable CaptionTexts;
extern const NoticeTable NoticeTexts;
