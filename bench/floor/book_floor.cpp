// The least a book's process does, for the book benchmark to set beside it: a process
// linked with Pango and cairo as the book module is, which with "exit" ends at once (the
// libraries loaded and started) and with "line" writes line.pdf, one page with one line of
// text that Pango sets in the book's font through fontconfig.
#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  if (std::strcmp(argv[1], "exit") == 0) return 0;
  if (std::strcmp(argv[1], "line") != 0) return 2;
  cairo_surface_t* surface = cairo_pdf_surface_create("line.pdf", 595.276, 841.89);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Nimbus Roman, 10.5");
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, "Figure 1 (1\xE2\x80\x93" "50)", -1);
  cairo_move_to(cr, 54, 54);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written ? 0 : 1;
}
