// Layout of math text: one positioned cell per code on the character grid.
#pragma once

#include <span>
#include <string_view>

#include "mathtext/layout_context.h"

namespace qx::mathtext {

// Lays `text` out from (row, column) with `mode` 0 at top level or -1 inside a structure, one
// cell per code at the code's index. Returns the index of the terminating 0 and writes the row
// and column after the last code back. A structure without its partner stops the layout at its
// opening code: that index is returned, it gets the end position with attribute 3 like a
// terminating 0, and the codes after it get no cells. A text longer than the cells allow (at
// most layout_buffer_cells, one of them for the end) is laid out as if it ended at the last
// cell. A graphic without its closing 0x7F throws FatalError "Missing #127 at end of graphics.".
int layout_math_text(MathTextContext& context, int& row, int& column, std::string_view text,
                     std::span<LayoutCell> cells, int mode = 0);

// The same into the context's shared layout buffer.
int layout_math_text(MathTextContext& context, int& row, int& column, std::string_view text,
                     int mode = 0);

}  // namespace qx::mathtext
