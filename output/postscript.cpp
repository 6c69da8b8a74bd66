#include "output/postscript.h"

// Placeholder until the procedure set lands.
void WriteProlog(TextFile&, int) {}
void WriteTrailer(TextFile&, bool, bool) {}
std::string PostScriptStringBody(std::string_view text) { return std::string(text); }
