#pragma once
// One diagram drawn on a cairo context as the PostScript procedure set draws it.
#include <cairo.h>

#include "geometry/board_geometry.h"
#include "render/fonts.h"
#include "render/par_reader.h"
#include "render/stone_glyphs.h"

// How the context's device space relates to the dots the lines snap to: device units per
// dot (1 for an image at the geometry's resolution, 72/resolution for PDF and SVG points),
// and where the dots' rows start. A PostScript device puts the page's bottom edge on a
// whole dot: on a page not a whole number of dots high the rows are offset from the top
// by the fraction, offsetDotsY.
struct SnapGrid {
  double deviceUnitsPerDot = 1;
  double offsetDotsY = 0;
};

// The context's matrix must map PostScript's default user space of the page (points, y
// up). Draws the board (or its region) with its centre point at (centreX, centreY) points.
// stones: the stones as glyphs of that font, StoneFontFor the geometry, for a PDF; none:
// as paths.
void DrawDiagram(cairo_t* cr, const ParDiagram& diagram, const FontSet& fonts, const BoardGeometry& geometry,
                 SnapGrid grid, double centreX, double centreY, cairo_font_face_t* stones = nullptr);

// The stone font (render/stone_glyphs.h) of the geometry, its outline as wide as a white
// stone's is stroked. One reference, the caller's.
cairo_font_face_t* StoneFontFor(const BoardGeometry& geometry, StoneOutline outline);

// How many lines the diagram's notes take (the most of any of its comment calls), broken
// at the width of the part of the board it shows.
int NoteLineCount(const ParDiagram& diagram, const FontSet& fonts);
