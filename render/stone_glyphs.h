#pragma once
// Stones as the glyphs of a font of their own, for a PDF or SVG document that shows many
// boards: cairo writes the font once (a Type 3 font, SVG symbols) and each stone as a
// glyph's position, where drawn as paths each stone's curves are written out, which takes
// most of the time of a page of full boards. The glyphs are the stones as the diagrams draw
// them: the black disc, the white disc, and the white stone's outline.
#include <cairo.h>

enum class StoneGlyph : unsigned long { BlackDisc = 1, WhiteDisc = 2, WhiteOutline = 3 };

// How the outline glyph is made. Stroked, as the diagrams stroke it, for a PDF: its readers
// keep a thin stroke a whole dot wide. Filled, the ring the stroke covers, for SVG: cairo
// writes a stroked glyph into SVG as a mesh of small pieces, and a browser draws a thin
// ring as it draws a thin stroke.
enum class StoneOutline { Stroked, Filled };

// The font whose glyphs, at a size of 1, are the stones of a board whose points are 1 apart,
// each centred on its glyph's origin, the outline outlineWidth wide. One reference, the
// caller's. A Type 3 glyph takes its colours from the page: the outline, stroked, may be
// painted in the stroking colour current where it is shown rather than in the source's.
cairo_font_face_t* StoneFontFace(double outlineWidth, StoneOutline outline);
