// The records layout produces: one positioned cell per code of a text, and one record per
// output line, with the attribute values that tell line breaking and drawing what a cell is.
#pragma once

#include <array>
#include <cstdint>

#include "mathtext/codes.h"

namespace qx::mathtext {

// One code of a laid-out text, at the same index as the code.
// The colour type of a protected region's cells (a prompt): drawn in its own colour, and
// never a place where the editor's cursor rests.
inline constexpr std::int16_t kProtectedColour = 5;

struct LayoutCell {
    std::int16_t column = 0;
    std::int16_t row = 0;        // baseline row of a plain glyph; rows grow downward
    std::int16_t attribute = 0;  // break class or structure extent (below)
    std::int16_t colour = 0;     // colour type; layout never sets it
    bool small = false;          // drawn in the small font: a fraction set in an exponent
};

// The shared layout buffer holds this many cells: a text of at most max_text_codes codes and
// its 0.
inline constexpr int layout_buffer_cells = max_text_codes + 1;
using LayoutBuffer = std::array<LayoutCell, layout_buffer_cells>;

// Break classes stored in LayoutCell::attribute.
inline constexpr int attr_inside = -1;     // inside a structure, or never ends a line
inline constexpr int attr_plain = 0;       // plain glyph or zero-width code at top level
inline constexpr int attr_operator = 1;    // a line may break after it
inline constexpr int attr_space = 2;       // preferred line break
inline constexpr int attr_forced = 3;      // forced break and the terminating 0

// Vertical extent of a stretched bracket, its partner, or a tall integral or evaluation bar:
// `top` is the smallest row offset of the enclosed cells (0 or negative), `bottom` the largest
// (0 or positive). The renderer decodes it as below = v / -900, above = -(v % 900) / 30, which
// holds for tops down to -29 and bottoms up to 35; taller contents are cut to that.
int encode_extent(int top, int bottom);
int extent_below(int attribute);
int extent_above(int attribute);

// One output line of break_lines.
struct LineRecord {
    std::int16_t ascent = 0;         // rows above the baseline
    std::int16_t descent = 0;        // rows below the baseline
    std::int16_t graphic_depth = 0;  // rows from the line top to the bottom of a graphic on it
    std::int16_t first = 0;          // index of the first cell; 32000 after the last line
    // The lowest row anything of the line covers: its lowest baseline, or the bottom of a
    // graphic that starts on it. A glyph on that row reaches into the row below.
    std::int16_t lowest_row = 0;
};

// The first index stored in the entry after the last line.
inline constexpr int line_table_end = 32000;
// Every line holds at least one cell, so a full buffer makes at most one line per cell; the
// table has one spare entry for the end mark.
inline constexpr int line_table_entries = layout_buffer_cells + 1;
using LineTable = std::array<LineRecord, line_table_entries>;

}  // namespace qx::mathtext
