// Layout of a square root: the sign's column, the radicand, and one column for the closing
// code. The sign and its codes carry the radicand's ascent, depth and width for drawing the
// tall sign and the overline.
#include "mathtext/layout_walker.h"

#include "mathtext/codes.h"
#include "mathtext/layout_structures.h"

namespace qx::mathtext {

int LayoutWalker::radical(Step& step) {
    const int close = find_radicand_close(view(step.end), step.at);
    if (close < 0) return stop(step);
    const int from = step.at + 2;
    const int ascent = measurer_.ascent(from, close, false, true);
    const int depth = measurer_.depth(from, close, false);
    const int width = measurer_.width(from, close);
    Pen& pen = step.pen;
    set_cell(step.at, pen, -(ascent + 1));
    set_cell(step.at + 1, pen, -(depth + 1));
    ++pen.column;
    if (!walk(pen, from, close, attr_inside)) return stopped;
    set_cell(close, pen, -(width + 1));
    ++pen.column;
    return close + 1;
}

}  // namespace qx::mathtext
