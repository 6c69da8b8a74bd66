#pragma once
// The fonts a book's text is set in, as a Pango font map of the document's own. Its family
// is the URW twin of Times; the files of that family alone are enough for most books, and
// reading them is much quicker than fontconfig's search of every font of the system, which
// a book needs only for characters those files lack (Chinese, Japanese and Korean from
// Noto CJK, any other script from the font fontconfig finds for it).
#include <pango/pangocairo.h>

#include <string_view>

// The URW faces of the text, "Nimbus Roman" in all four styles, when each has every
// character of text (line feeds and other controls aside, as Pango draws none); null when
// one lacks a character or a file is missing or unreadable.
PangoFontMap* UrwTextFontMap(std::string_view text);
// The system's fonts, as fontconfig's configuration gives them.
PangoFontMap* SystemFontMap();
