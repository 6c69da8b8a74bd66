#include "geometry/note_wrapping.h"

#include <array>

#include "geometry/drawing_constants.h"

namespace {

// Times-Italic's advance widths, in thousandths of an em, for the bytes 32 to 126.
constexpr std::array<int, 95> ItalicWidths{
    250, 333, 420, 500, 500, 833, 778, 333, 333, 333, 500, 675, 250, 333, 250, 278, 500, 500, 500, 500,
    500, 500, 500, 500, 500, 500, 333, 333, 675, 675, 675, 500, 920, 611, 611, 667, 722, 611, 611, 722,
    722, 333, 444, 667, 556, 833, 667, 722, 611, 722, 611, 500, 556, 722, 611, 833, 611, 556, 556, 389,
    278, 389, 422, 500, 333, 500, 500, 444, 500, 444, 278, 500, 500, 278, 278, 444, 278, 722, 500, 500,
    500, 500, 389, 389, 278, 500, 444, 667, 444, 444, 389, 400, 275, 400, 541};
constexpr int WidestItalic = 1085;

}  // namespace

double ItalicWidth(std::string_view text) {
  int thousandths = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    thousandths += byte >= 32 && byte <= 126 ? ItalicWidths[byte - 32] : WidestItalic;
  }
  return thousandths / 1000.0 * StringSize;
}
