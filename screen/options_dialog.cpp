#include "screen/options_dialog.h"

// Placeholder until the options dialog lands.
void RunOptionsDialog(Options&) {}
void DrawFilenameField(const std::string&, bool) {}
std::string ReadFieldText(int, const std::function<void(const std::string&)>&) { return {}; }
bool TryConvertNumberText(const std::string&, std::uint16_t&) { return false; }
