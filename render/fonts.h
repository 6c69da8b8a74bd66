#pragma once
// The three fonts of the procedure set, loaded by file so that every machine draws the
// same glyphs: the metric twins of Helvetica, Helvetica-Bold and Times-Italic that
// Ghostscript itself uses for those names.
#include <cairo.h>

#include <array>
#include <memory>
#include <string>

struct LoadedFont {
  cairo_font_face_t* face = nullptr;  // one reference, given back by FontSet
  // By byte, through the font's built-in encoding (Adobe standard) as PostScript's show
  // uses it: the glyph index (0 for none) and the advance in ems.
  std::array<unsigned long, 256> glyphs{};
  std::array<double, 256> advances{};

  double Width(const std::string& text) const;
};

struct FontSet {
  LoadedFont regular;  // Helvetica: white stones' numbers, labels
  LoadedFont bold;     // Helvetica-Bold: black stones' numbers
  LoadedFont italic;   // Times-Italic: the notes

  FontSet() = default;
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;
  ~FontSet();
};

struct FontLoad {
  std::unique_ptr<FontSet> fonts;
  std::string error;  // which font was missing or unreadable, and where it was looked for
};

// Looks in the folder found at build time, then in Debian's standard font folders.
FontLoad LoadFonts();
// The file of the URW font stem ("NimbusRoman-Bold") where LoadFonts looks, the OpenType
// one first; empty when there is none.
std::string FontFile(const std::string& stem);
// Looks only in folder (for tests of a missing font).
FontLoad LoadFontsFrom(const std::string& folder);
