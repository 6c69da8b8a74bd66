#pragma once
#include <array>
#include <string>

// Every text the program shows, and the two words it writes into note files, by entry.
using PromptTable = std::array<std::string, 10>;
using CaptionTable = std::array<std::string, 33>;

// The game's prompts and note words; refilled with the same texts on every reset.
extern PromptTable PromptTexts;
// The screen's captions, title and farewell lines; filled once at start-up.
extern CaptionTable CaptionTexts;

void FillPromptTexts(PromptTable& table);
void FillCaptionTexts(CaptionTable& table);
