// Typing a matrix cell by cell: Tab starts a new cell in the row the cursor is in, Enter a new
// row, each refused with the alert once the matrix has as many as layout can draw.
#include "editor/editor.h"

namespace qx::editor {

using namespace mathtext;

namespace {

// A new cell: its separator and a slot to type into.
constexpr std::string_view kNewCell = "\x09\x1C";

// The block after an integral sign or an evaluation bar holds limits, not cells.
bool is_argument_block(std::string_view text, int open) {
    if (open == 0) return false;
    const Code before = static_cast<Code>(text[static_cast<std::size_t>(open) - 1]);
    return before == MT_INTEGRAL || before == MT_EVAL_BAR;
}

}  // namespace

// The 0x81 of the matrix the cursor is in (matrices do not nest), or -1 outside every matrix.
int Editor::open_matrix_before_cursor() const {
    int open = -1;
    for (int i = 0; i < cursor_; ++i) {
        if (code(i) == MT_MATRIX_OPEN) open = i;
        if (code(i) == MT_MATRIX_CLOSE) open = -1;
    }
    return open;
}

// Counts the codes `separator` of the matrix opened at `open` between `from` and `to`.
int Editor::count_in_matrix(int open, Code separator, int from, int to) const {
    int count = 0;
    for (int i = std::max(from, open + 1); i < to && i < length() && code(i) != MT_MATRIX_CLOSE; ++i)
        if (code(i) == separator) ++count;
    return count;
}

int Editor::matrix_rows(int open) const {
    return count_in_matrix(open, MT_LINE_BREAK, open + 1, length()) + 1;
}

// The cells of the row holding the cursor: the separators from the row's start to its end.
int Editor::cells_in_cursor_row(int open) const {
    int start = cursor_;
    while (start > open + 1 && code(start - 1) != MT_LINE_BREAK) --start;
    int end = cursor_;
    while (end < length() && code(end) != MT_LINE_BREAK && code(end) != MT_MATRIX_CLOSE) ++end;
    return count_in_matrix(open, MT_CELL_SEP, start, end) + 1;
}

// Inside a matrix Tab adds a cell after the cursor's place in its row (a slot already there is
// kept as the cell before it); elsewhere it is the integral key it has always been. A cell
// inside a fraction, radical or other structure within the matrix is refused, as Enter is.
void Editor::insert_tab() {
    const int open = open_matrix_before_cursor();
    if (open < 0 || is_argument_block(text_.view(), open)) {
        insert_integral();
        return;
    }
    const int sum = open_structure_sum();
    if (sum < 100 || sum >= 110 || cells_in_cursor_row(open) >= MatrixMeasure::max_columns ||
        !text_.has_room(static_cast<int>(kNewCell.size()))) {
        alert_signal();
        return;
    }
    if (code(cursor_) == MT_PLACEHOLDER) ++cursor_;
    text_.insert(cursor_, kNewCell);
    cursor_ += 1;  // onto the new cell's slot
    full_redraw();
}

}  // namespace qx::editor
