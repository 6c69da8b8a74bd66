/*
 * Builds the font maps that a book's text is laid out with. The URW map rests on a private
 * fontconfig configuration holding just the four face files, and is handed out only once those
 * faces are known to cover the text.
 */
#include "book/book_fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>

#include <string>
#include <vector>

#include "book/book_text.h"
#include "render/fonts.h"

namespace {

constexpr const char* TextFaces[] = {"NimbusRoman-Regular", "NimbusRoman-Bold", "NimbusRoman-Italic",
                                     "NimbusRoman-BoldItalic"};

bool Covers(FcConfig* config, std::string_view text) {
  const FcFontSet* fonts = FcConfigGetFonts(config, FcSetApplication);
  // A file may load yet yield no face or several, so the count is checked too.
  if (fonts == nullptr || fonts->nfont != static_cast<int>(std::size(TextFaces))) return false;
  std::vector<FcCharSet*> charsets;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch) return false;
    charsets.push_back(charset);
  }
  std::size_t at = 0;
  while (at < text.size()) {
    const char32_t c = NextCodePoint(text, at);
    // Control characters need no glyph: a line feed (0x0A) is skipped, while 0xA0 is looked up.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) continue;
    for (FcCharSet* charset : charsets)
      if (!FcCharSetHasChar(charset, c)) return false;
  }
  return true;
}

}  // namespace

PangoFontMap* UrwTextFontMap(std::string_view text) {
  FcConfig* config = FcConfigCreate();
  if (config == nullptr) return nullptr;
  bool read = true;
  for (const char* face : TextFaces) {
    const std::string file = FontFile(face);
    read = read && !file.empty() && FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()));
  }
  PangoFontMap* map = nullptr;
  if (read && Covers(config, text)) {
    map = pango_cairo_font_map_new();
    // Cairo's default map need not be a fontconfig one, and only that kind can take the
    // configuration.
    if (PANGO_IS_FC_FONT_MAP(map)) {
      pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    } else {
      g_object_unref(map);
      map = nullptr;
    }
  }
  // The map keeps its own reference to the configuration, so this releases only ours.
  FcConfigDestroy(config);
  return map;
}

PangoFontMap* SystemFontMap() { return pango_cairo_font_map_new(); }
