// The glyphs of the normal font that no source glyph gives: the pieces the renderer stacks
// into tall brackets, integrals, radicals and bars, and the editor's own marks. All are
// 8 by 18 cells. The right-hand and bottom pieces are derived from these by mirroring, so a
// stack always joins in one column.
#pragma once

#include "glyph.h"

namespace qx::fonts {

inline constexpr int kCellHeight = 18;
// The column of "|", which extends every tall bracket, integral and evaluation bar; every
// stacked piece keeps its vertical stroke there.
inline constexpr int kStrokeColumn = 4;
// The column of the tall radical's vertical part, at the right edge of the cell so that it
// meets the overline drawn from the next cell on.
inline constexpr int kRadicalColumn = 7;

Glyph extension_stroke();    // "|": the stroke over the full height of the cell
Glyph round_top();           // top of a tall "(" and "{": a curve down into the stroke
Glyph square_top();          // top of a tall "[": a corner
Glyph brace_middle();        // middle of a tall "{": the stroke with a point to the left
Glyph integral_top();        // top of a tall integral: a hook to the right
Glyph single_integral();     // the integral sign of one row
Glyph radical_sign();        // a check mark rising to the top right corner
Glyph radical_stem();        // the vertical part of a tall radical
Glyph placeholder_box();     // an empty slot of an editor template
Glyph cursor_bar();          // the formula editor's cursor
Glyph title_mark();          // the mark at either end of a screen title

}  // namespace qx::fonts
