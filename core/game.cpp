#include "core/game.h"

// Placeholder until the command loop lands.
GameState Game;

void ResetGame() {}
Colour ColourOfMove(std::uint16_t) { return Black; }
void MainLineSave() {}
int RunProgram() { return 0; }
