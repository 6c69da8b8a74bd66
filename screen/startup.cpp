#include "screen/startup.h"

// Placeholder until start-up and shut-down land.
void StartScreen() {}
void StartGraphics() {}
void ShowFirstScreen() {}
void EndScreen() {}
