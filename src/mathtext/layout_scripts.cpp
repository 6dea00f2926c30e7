// Layout of superscripts, subscripts and limits: contents moved by whole rows.
#include "mathtext/layout_walker.h"

#include "mathtext/codes.h"
#include "mathtext/layout_structures.h"

namespace qx::mathtext {

// 0x1E x 0x1F: one row up, and after a closing bracket further up by the bracket's contents. A
// fraction that is the whole exponent is set small (layout_fraction.cpp).
int LayoutWalker::superscript(Step& step) {
    const std::string_view range = view(step.end);
    const int close = match_forward(range, step.at);
    if (close < 0) return stop(step);
    Pen& pen = step.pen;
    const int base_row = pen.row;
    const Code before = code_at(range, step.at - 1);
    if (before == ')' || before == ']' || before == '}') {
        const int opener = match_backward(range, step.at - 1);
        if (opener >= 0) pen.row -= measurer_.ascent(opener + 1, step.at - 1, false, false);
    }
    pen.row -= 1;
    set_cell(step.at, pen, step.mode);
    if (const std::optional<FractionParts> small = measurer_.small_exponent(range, step.at, close))
        small_fraction(pen, *small);
    else if (!walk(pen, step.at + 1, close, attr_inside))
        return stopped;
    set_cell(close, pen, attr_inside);
    pen.row = base_row;
    return close + 1;
}

// 0x1F x 0x1E: one row down.
int LayoutWalker::subscript(Step& step) {
    const int close = match_forward(view(step.end), step.at);
    if (close < 0) return stop(step);
    Pen& pen = step.pen;
    set_cell(step.at, pen, step.mode);
    const int base_row = pen.row;
    pen.row += 1;
    if (!walk(pen, step.at + 1, close, attr_inside)) return stopped;
    set_cell(close, pen, attr_inside);
    pen.row = base_row;
    return close + 1;
}

// 0x83 s 0x84: s below the baseline, clear of its own ascent; "lim" centred over it.
int LayoutWalker::limit(Step& step) {
    const int close = find_limit_close(view(step.end), step.at);
    if (close < 0) return stop(step);
    const int ascent = measurer_.ascent(step.at + 1, close, false, false);
    const int width = measurer_.width(step.at + 1, close);
    Pen& pen = step.pen;
    const int start_column = pen.column;
    const int base_row = pen.row;
    pen.row += ascent + 2;
    if (!walk(pen, step.at + 1, close, attr_inside)) return stopped;
    set_cell(close, pen, attr_inside);
    pen.row = base_row;
    set_cell(step.at, start_column + width / 2 - 1, base_row, attr_inside);
    return close + 1;
}

}  // namespace qx::mathtext
