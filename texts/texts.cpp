#include "texts/texts.h"

PromptTable PromptTexts;
CaptionTable CaptionTexts;

// Placeholder until the tables land.
void FillPromptTexts(PromptTable&) {}
void FillCaptionTexts(CaptionTable&) {}
