#include "render/stone_glyphs.h"

#include <algorithm>
#include <numbers>

#include "geometry/drawing_constants.h"

namespace {

struct Outline {
  double width;
  StoneOutline made;
};

const cairo_user_data_key_t OutlineKey{};

cairo_status_t DrawStone(cairo_scaled_font_t* font, unsigned long glyph, cairo_t* cr, cairo_text_extents_t* extents) {
  const auto* outline =
      static_cast<const Outline*>(cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(font), &OutlineKey));
  if (outline == nullptr) return CAIRO_STATUS_USER_FONT_ERROR;
  const double width = outline->width;
  const double reach = std::max(BlackRadius, WhiteRadius) + width;
  *extents = cairo_text_extents_t{-reach, -reach, 2 * reach, 2 * reach, 0, 0};
  switch (static_cast<StoneGlyph>(glyph)) {
    case StoneGlyph::BlackDisc:
      cairo_arc(cr, 0, 0, BlackRadius, 0, 2 * std::numbers::pi);
      cairo_fill(cr);
      break;
    case StoneGlyph::WhiteDisc:
      cairo_arc(cr, 0, 0, WhiteRadius, 0, 2 * std::numbers::pi);
      cairo_fill(cr);
      break;
    case StoneGlyph::WhiteOutline:
      if (outline->made == StoneOutline::Stroked) {
        cairo_arc(cr, 0, 0, WhiteRadius, 0, 2 * std::numbers::pi);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
      } else {
        cairo_arc(cr, 0, 0, WhiteRadius + width / 2, 0, 2 * std::numbers::pi);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 0, 0, WhiteRadius - width / 2, 2 * std::numbers::pi, 0);
        cairo_fill(cr);
      }
      break;
  }
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

cairo_font_face_t* StoneFontFace(double outlineWidth, StoneOutline outline) {
  cairo_font_face_t* face = cairo_user_font_face_create();
  cairo_user_font_face_set_render_glyph_func(face, DrawStone);
  auto* data = new Outline{outlineWidth, outline};
  if (cairo_font_face_set_user_data(face, &OutlineKey, data, [](void* d) { delete static_cast<Outline*>(d); }) !=
      CAIRO_STATUS_SUCCESS)
    delete data;
  return face;
}
