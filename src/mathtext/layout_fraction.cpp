// Layout of a fraction: numerator above and denominator below the baseline, each centred in
// the fraction's width of the wider part plus one column on each side.
#include "mathtext/layout_walker.h"

#include <algorithm>

#include "mathtext/codes.h"
#include "mathtext/layout_structures.h"

namespace qx::mathtext {

int LayoutWalker::fraction(Step& step) {
    const auto parts = find_fraction(view(step.end), step.at);
    if (!parts) return stop(step);
    Pen& pen = step.pen;
    set_cell(step.at, pen, attr_inside);

    const int num_from = parts->numerator_open + 1;
    const int num_end = parts->numerator_close;
    const int den_from = parts->denominator_open + 1;
    const int den_end = parts->denominator_close;
    const int num_width = measurer_.width(num_from, num_end);
    const int den_width = measurer_.width(den_from, den_end);
    const int full_width = std::max(num_width, den_width) + 2;
    const int num_row = pen.row - measurer_.depth(num_from, num_end, false) - 1;
    const int den_row = pen.row + measurer_.ascent(den_from, den_end, false, false) + 1;
    // An empty part is centred as if it were one column wide.
    const int num_column = pen.column + (full_width - std::max(num_width, 1) + 1) / 2;
    const int den_column = pen.column + (full_width - std::max(den_width, 1) + 1) / 2;

    Pen num_pen{num_row, num_column};
    set_cell(parts->numerator_open, num_column - 1, num_row, attr_inside);
    if (!walk(num_pen, num_from, num_end, attr_inside)) return stopped;
    set_cell(num_end, num_pen.column, num_row, attr_inside);
    set_cell(num_end + 1, num_pen.column, num_row, attr_inside);  // the "/", never drawn

    Pen den_pen{den_row, den_column};
    set_cell(parts->denominator_open, den_column - 1, den_row, attr_inside);
    if (!walk(den_pen, den_from, den_end, attr_inside)) return stopped;
    set_cell(den_end, den_pen.column, den_row, attr_inside);

    pen.column += full_width;
    return den_end + 1;
}

}  // namespace qx::mathtext
