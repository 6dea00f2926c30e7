// Distributing a laid-out text into lines between a left margin and a right limit, beside and
// below the graphics it holds.
#pragma once

#include <span>
#include <string_view>

#include "mathtext/layout_cell.h"

namespace qx::mathtext {

// The cells must hold `text` laid out from row 0, column 0 at top level, and `count` must be
// the index of its terminating 0 (what layout_math_text returned). Moves every cell onto its
// line: the first line starts at `top_row` and `first_column` (two rows lower at the left
// margin when the right limit is not beyond the first column), the others at `left_margin`.
// Lines end before the column `right_limit`, or before a graphic's left edge beside it. Fills
// one LineRecord per line, then an entry whose first index is 32000; returns the line count.
int break_lines(std::string_view text, std::span<LayoutCell> cells, int top_row, int first_column,
                int left_margin, int right_limit, int count, LineTable& lines);

}  // namespace qx::mathtext
