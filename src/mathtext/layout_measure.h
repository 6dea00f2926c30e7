// Measuring ranges of math text in grid units: width in columns, ascent and depth in rows above
// and below the baseline row.
#pragma once

#include <string_view>

#include "mathtext/layout_context.h"

namespace qx::mathtext {

// Columns taken by codes from..to, including the code at `to`.
int text_width(MathTextContext& context, std::string_view text, int from, int to);
// Rows above the baseline of codes from..to, including the code at `to`. `stacked` measures
// the range as it stands inside a stacked fraction; `in_radicand` as it stands under a radical.
int text_ascent(MathTextContext& context, std::string_view text, int from, int to, bool stacked,
                bool in_radicand);
// Rows below the baseline of codes from `from` up to, not including, the code at `to`.
int text_depth(MathTextContext& context, std::string_view text, int from, int to, bool stacked);

}  // namespace qx::mathtext
