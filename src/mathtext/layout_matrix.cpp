// Matrix measuring and layout. A cell is the stretch between the 0x81 or a separator and the
// next 0x09, 0x0D or 0x82, whatever else encloses it.
#include "mathtext/layout_matrix.h"

#include <algorithm>

#include "mathtext/codes.h"
#include "mathtext/layout_structures.h"
#include "mathtext/layout_walker.h"

namespace qx::mathtext {

namespace {
bool ends_cell(Code c) { return c == MT_CELL_SEP || c == MT_LINE_BREAK || c == MT_MATRIX_CLOSE; }
}  // namespace

const MatrixMeasure* Measurer::matrix(int open, int end) {
    const std::string_view range = view(end);
    if (code_at(range, open) != MT_MATRIX_OPEN) return nullptr;
    const int close = find_matrix_close(range, open);
    if (close < 0) return nullptr;
    if (const MatrixMeasure* kept = context_.matrix_cache.find(text_, open, close)) return kept;
    MatrixMeasure measure;
    measure.open = open;
    measure.close = close;
    if (!measure_cells(measure)) return nullptr;
    return &context_.matrix_cache.keep(text_, measure);
}

bool Measurer::measure_cells(MatrixMeasure& m) {
    int row = 0;
    int column = 0;
    int start = m.open + 1;
    for (int j = start; j <= m.close; ++j) {
        const Code c = code_at(text_, j);
        if (!ends_cell(c)) continue;
        if (row >= MatrixMeasure::max_rows || column >= MatrixMeasure::max_columns) return false;
        const int w = width(start, j);
        m.cell_width[row][column] = w;
        m.row_ascent[row] = std::max(m.row_ascent[row], ascent(start, j, false, false));
        m.row_depth[row] = std::max(m.row_depth[row], depth(start, j, false));
        m.column_width[column] = std::max(m.column_width[column], w);
        m.rows = row + 1;
        m.columns = std::max(m.columns, column + 1);
        if (c == MT_CELL_SEP) {
            ++column;
        } else if (c == MT_LINE_BREAK) {
            ++row;
            column = 0;
        }
        start = j + 1;
    }
    int height = -2;
    for (int r = 0; r < m.rows; ++r) height += m.row_ascent[r] + m.row_depth[r] + 2;
    for (int c = 0; c < m.columns; ++c) m.total_width += m.column_width[c] + 1;
    m.depth = height / 2;
    m.ascent = height - m.depth;
    const Code before = code_at(text_, m.open - 1);
    m.left_aligned = before == MT_BRACE_OPEN || before == MT_INTEGRAL || before == MT_EVAL_BAR;
    return true;
}

int LayoutWalker::walk_matrix(Pen& pen, int open, int end) {
    const MatrixMeasure* found = measurer_.matrix(open, end);
    if (!found) {
        Step step{pen, open, end, attr_inside};
        return stop(step);
    }
    const MatrixMeasure m = *found;  // the cells' own measuring may replace the kept one

    std::array<int, MatrixMeasure::max_rows> baseline{};
    baseline[0] = pen.row - m.ascent + m.row_ascent[0];
    for (int r = 1; r < m.rows; ++r)
        baseline[r] = baseline[r - 1] + m.row_depth[r - 1] + m.row_ascent[r] + 2;
    std::array<int, MatrixMeasure::max_columns> left{};
    left[0] = pen.column;
    for (int c = 1; c < m.columns; ++c) left[c] = left[c - 1] + m.column_width[c - 1] + 1;

    set_cell(open, pen.column - 1, baseline[0], attr_inside);
    int row = 0;
    int column = 0;
    int start = open + 1;
    for (int j = start; j <= m.close; ++j) {
        const Code c = code_at(text_, j);
        if (!ends_cell(c)) continue;
        const int w = m.cell_width[row][column];
        Pen cell_pen{baseline[row], left[column] + (m.left_aligned ? 0 : m.column_width[column] - w)};
        if (!walk(cell_pen, start, j, attr_inside)) return stopped;
        set_cell(j, cell_pen, attr_inside);
        if (c == MT_CELL_SEP) {
            ++column;
        } else if (c == MT_LINE_BREAK) {
            ++row;
            column = 0;
        }
        start = j + 1;
    }
    pen.column += m.total_width - 1;
    context_.matrix_cache.discard();
    return m.close + 1;
}

int LayoutWalker::matrix(Step& step) {
    if (match_forward(view(step.end), step.at) < 0) return stop(step);
    return walk_matrix(step.pen, step.at, step.end);
}

const MatrixMeasure* measure_matrix(MathTextContext& context, std::string_view text, int open) {
    Measurer measurer(context, math_text_view(text));
    return measurer.matrix(open, max_text_codes);
}

int layout_matrix(MathTextContext& context, int& row, int& column, std::string_view text, int open,
                  std::span<LayoutCell> cells) {
    std::string_view codes = math_text_view(text);
    const std::size_t capacity = std::min<std::size_t>(cells.size(), layout_buffer_cells);
    if (capacity == 0) return -1;
    if (codes.size() > capacity - 1) codes = codes.substr(0, capacity - 1);
    LayoutWalker walker(context, codes, cells);
    LayoutWalker::Pen pen{row, column};
    const int next = walker.walk_matrix(pen, open, static_cast<int>(codes.size()));
    if (next < 0) return -1;
    row = pen.row;
    column = pen.column;
    return next;
}

void discard_matrix_measure(MathTextContext& context) { context.matrix_cache.discard(); }

}  // namespace qx::mathtext
