#include "render/fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <filesystem>
#include <vector>

namespace {

// The OpenType (CFF) files first: the same outlines and metrics as the Type 1 files that
// Ghostscript draws these names with, ten times quicker to open, and cairo embeds them as
// compact CFF subsets.
constexpr const char* Extensions[] = {".otf", ".t1", ".pfb"};
constexpr const char* StandardFolders[] = {
    "/usr/share/fonts/opentype/urw-base35",
    "/usr/share/fonts/type1/urw-base35",
    "/usr/share/fonts/X11/Type1",
};

const cairo_user_data_key_t FaceKey{};

// The cairo face may outlive the FontSet (cairo keeps recently used fonts), so each face
// has a FreeType library of its own, and both go when cairo lets go of the face.
void ReleaseFace(void* data) {
  auto* face = static_cast<FT_Face>(data);
  FT_Library library = face->glyph->library;
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

std::string FindFile(const std::vector<std::string>& folders, const std::string& stem) {
  for (const std::string& folder : folders)
    for (const char* extension : Extensions) {
      const std::filesystem::path path = std::filesystem::path(folder) / (stem + extension);
      std::error_code ec;
      if (std::filesystem::is_regular_file(path, ec)) return path.string();
    }
  return {};
}

std::string LoadOne(const std::vector<std::string>& folders, const std::string& stem, LoadedFont& font) {
  const std::string path = FindFile(folders, stem);
  if (path.empty()) {
    std::string where;
    for (const std::string& folder : folders) where += (where.empty() ? "" : ", ") + folder;
    return "font " + stem + " not found (install fonts-urw-base35; looked in " + where + ")";
  }
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return "FreeType cannot start";
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    FT_Done_FreeType(library);
    return "font file " + path + " cannot be read";
  }
  // show draws a byte through the font's own encoding; the twins carry the standard one.
  if (FT_Select_Charmap(face, FT_ENCODING_ADOBE_STANDARD) != 0 &&
      FT_Select_Charmap(face, FT_ENCODING_ADOBE_CUSTOM) != 0 && FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return "font file " + path + " has no usable encoding";
  }
  const double em = face->units_per_EM > 0 ? face->units_per_EM : 1000.0;
  for (unsigned code = 0; code < 256; ++code) {
    const FT_UInt glyph = FT_Get_Char_Index(face, code);
    font.glyphs[code] = glyph;
    FT_Fixed advance = 0;
    if (glyph != 0 && FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) == 0)
      font.advances[code] = static_cast<double>(advance) / em;
  }
  font.face = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
  if (cairo_font_face_set_user_data(font.face, &FaceKey, face, ReleaseFace) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(font.face);
    font.face = nullptr;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return "font " + stem + ": cairo cannot take it";
  }
  return {};
}

FontLoad Load(const std::vector<std::string>& folders) {
  FontLoad result;
  auto fonts = std::make_unique<FontSet>();
  const struct {
    const char* stem;
    LoadedFont* font;
  } wanted[] = {{"NimbusSans-Regular", &fonts->regular},
                {"NimbusSans-Bold", &fonts->bold},
                {"NimbusRoman-Italic", &fonts->italic}};
  for (const auto& w : wanted) {
    result.error = LoadOne(folders, w.stem, *w.font);
    if (!result.error.empty()) break;
  }
  if (result.error.empty()) result.fonts = std::move(fonts);
  return result;
}

}  // namespace

double LoadedFont::Width(const std::string& text) const {
  double width = 0;
  for (const char c : text) width += advances[static_cast<unsigned char>(c)];
  return width;
}

FontSet::~FontSet() {
  for (LoadedFont* font : {&regular, &bold, &italic})
    if (font->face != nullptr) cairo_font_face_destroy(font->face);
}

namespace {

std::vector<std::string> Folders() {
  std::vector<std::string> folders;
#ifdef TAVORN_FONT_DIR
  folders.emplace_back(TAVORN_FONT_DIR);
#endif
  for (const char* folder : StandardFolders) folders.emplace_back(folder);
  return folders;
}

}  // namespace

FontLoad LoadFonts() { return Load(Folders()); }

std::string FontFile(const std::string& stem) { return FindFile(Folders(), stem); }

FontLoad LoadFontsFrom(const std::string& folder) { return Load({folder}); }
