#include "platform/events.h"

// Placeholder until the input pump lands.
bool CloseRequested() { return true; }
void RequestClose() {}
void PumpForPress() {}
void PumpForKey() {}
void ResetInput() {}
