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

// A fraction that is a whole exponent, of plain glyphs, in the small font: its numerator on the
// exponent's row and its denominator on the row below, the bar between, so that the fraction
// stands beside the top of its base, no taller than the base, where a full-size one beside
// the base would read as a mixed number. It takes the columns of its wider part and no more.
void LayoutWalker::small_fraction(Pen& pen, const FractionParts& parts) {
    const int full_width = small_fraction_width(parts);
    // Each part centred in the fraction's columns, its opening code in the column before it
    // and its closing code in the one after, as the painter measures the bar by them.
    const auto place = [&](int open, int close, int row) {
        const int part_width = close - open - 1;
        int column = pen.column + (full_width - part_width) / 2;
        set_cell(open, column - 1, row, attr_inside);
        for (int k = open + 1; k < close; ++k) set_cell(k, column++, row, attr_inside);
        set_cell(close, column, row, attr_inside);
        return column;
    };
    small_cells_ = true;
    set_cell(parts.numerator_open - 1, pen, attr_inside);
    const int after_numerator = place(parts.numerator_open, parts.numerator_close, pen.row);
    set_cell(parts.numerator_close + 1, after_numerator, pen.row, attr_inside);  // the "/", never drawn
    place(parts.denominator_open, parts.denominator_close, pen.row + 1);
    small_cells_ = false;
    pen.column += full_width;
}

}  // namespace qx::mathtext
