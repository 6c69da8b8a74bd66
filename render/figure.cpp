#include "render/figure.h"

#include <algorithm>
#include <cmath>

#include "render/board_geometry.h"
#include "render/diagram_drawing.h"

bool ReadFigure(const ParSource& source, int gridmax, bool withoutNotes, const FontSet& fonts, Figure& figure,
                std::string& error) {
  if (gridmax != 4 && gridmax != 6 && gridmax != 9) {
    error = "the board size must be 9, 13 or 19";
    return false;
  }
  ParReadResult read = ReadParText(source.name, source.text, gridmax);
  if (!read.error.empty()) {
    error = read.error;
    return false;
  }
  if (read.diagrams.empty()) {
    error = source.name + ": no diagram to draw";
    return false;
  }
  figure.diagram = std::move(read.diagrams.front());
  if (withoutNotes) {
    std::erase_if(figure.diagram.calls, [](const DrawCall& call) { return call.kind == DrawKind::Comment; });
  }
  figure.gridmax = gridmax;
  figure.box = BoxFor(gridmax, NoteLineCount(figure.diagram, fonts, gridmax));
  figure.width = figure.box.urx - figure.box.llx;
  figure.height = figure.box.ury - figure.box.lly;
  return true;
}

void DrawFigure(cairo_t* cr, const Figure& figure, const FontSet& fonts, double x, double y, double scale) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  // The paper under the board: a figure stays white on any page or screen.
  cairo_rectangle(cr, 0, 0, figure.width, figure.height);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  // PostScript's user space of the box: y up, origin at the box's lower left corner.
  cairo_translate(cr, -figure.box.llx, figure.height + figure.box.lly);
  cairo_scale(cr, 1, -1);
  const BoardGeometry geometry = GeometryAt(figure.gridmax, VectorResolution);
  const double centre = (figure.gridmax + 1) * geometry.stepPoints;
  // The lines snap to the dots of the resolution whose geometry the figure has, on the
  // device: a vector surface gives them back exactly, at any scale.
  DrawDiagram(cr, figure.diagram, fonts, geometry, SnapGrid{72.0 / VectorResolution * scale}, centre,
              centre);
  cairo_restore(cr);
}
