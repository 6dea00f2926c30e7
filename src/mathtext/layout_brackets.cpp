// Layout of brackets that stretch to their contents, and of the integral sign and evaluation
// bar that stretch to the matrix of limits after them.
#include "mathtext/layout_walker.h"

#include "mathtext/codes.h"
#include "mathtext/layout_structures.h"

namespace qx::mathtext {

// "(", "[", "{" and 0x0E with a partner: both bracket cells carry the contents' extent.
int LayoutWalker::bracket(Step& step) {
    const int partner = find_partner(view(step.end), step.at);
    if (partner < 0) return glyph(step);
    Pen& pen = step.pen;
    const int row = pen.row;
    set_cell(step.at, pen, step.mode);
    ++pen.column;
    if (!walk(pen, step.at + 1, partner, attr_inside)) return stopped;
    set_cell(partner, pen, attr_inside);
    ++pen.column;
    const int code = extent(step.at + 1, partner, row);
    cells_[static_cast<std::size_t>(step.at)].attribute = static_cast<std::int16_t>(code);
    cells_[static_cast<std::size_t>(partner)].attribute = static_cast<std::int16_t>(code);
    return partner + 1;
}

// 0xBA or 0xBB: followed by 0x81 it takes the matrix of limits (and integrand) after it.
int LayoutWalker::tall_sign(Step& step) {
    Pen& pen = step.pen;
    const std::string_view range = view(step.end);
    if (code_at(range, step.at + 1) != MT_MATRIX_OPEN || plain_matrix(step.at + 1)) {
        set_cell(step.at, pen, attr_inside);
        ++pen.column;
        return step.at + 1;
    }
    const int close = find_partner(range, step.at + 1);
    // The matrix must end at that same 0x82; otherwise its cells and the sign would disagree.
    if (close < 0 || find_matrix_close(range, step.at + 1) != close) return stop(step);
    if (!measurer_.matrix(step.at + 1, step.end)) return stop(step);
    const int row = pen.row;
    set_cell(step.at, pen, attr_inside);
    ++pen.column;
    if (walk_matrix(pen, step.at + 1, step.end) == stopped) return stopped;
    cells_[static_cast<std::size_t>(step.at)].attribute =
        static_cast<std::int16_t>(extent(step.at + 1, close + 1, row));
    return close + 1;
}

}  // namespace qx::mathtext
