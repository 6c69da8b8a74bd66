#include "screen/panel.h"

// Placeholder until the panel lands.
void DrawButton(int, int, int, int, const std::string&) {}
void DrawCheckBox(int, int, int, int, bool) {}
void ShowPrompt(const std::string&) {}
void ClearPromptBox() {}
void DrawScreen(const PointGrid&, const MarkList&, std::uint8_t, bool) {}
void ShowNextMove(std::uint16_t) {}
