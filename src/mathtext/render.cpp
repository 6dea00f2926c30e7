// draw_math_text: lay the text out, break it into lines, and draw its cells line by line,
// stopping at the page prompt when paging is on and the next line would fall below the window,
// and at pause and page codes when pausing is on.
#include "mathtext/render.h"

#include <algorithm>

#include "mathtext/cell_painter.h"
#include "mathtext/layout.h"
#include "mathtext/layout_matrix.h"
#include "mathtext/line_breaking.h"

namespace qx::mathtext {

namespace {

constexpr int kLeastScroll = 10;

// A glyph covers its row and the one below; the row after that is the first one free.
constexpr int kRowsBelowLowest = 2;

int rows_available(const RenderWindow& window) { return rows_shown(window.height()); }

// The lowest row of the drawn lines. A last line that holds nothing but the end of the text
// (after a line break) draws nothing: the row above its top is the last one used.
int lowest_row_of(const LineTable& lines, int line_count, int count, int top_row) {
    int lowest = top_row - kRowsBelowLowest;
    for (int k = 0; k < line_count; ++k) {
        const LineRecord& line = lines[static_cast<std::size_t>(k)];
        if (line.first >= count) break;
        lowest = std::max<int>(lowest, line.lowest_row);
    }
    return lowest;
}

}  // namespace

int rows_shown(int height) { return height / kRowHeight - 1; }

TextExtent measure_math_text(MathTextContext& context, int row, int column, std::string_view text, int left_margin,
                             int right_limit) {
    context.clear_cells();
    std::span<LayoutCell> cells(context.cells);
    int start_row = 0, start_column = 0;
    const int count = layout_math_text(context, start_row, start_column, text, cells, 0);
    const int line_count = break_lines(text, cells, row, column, left_margin, right_limit, count, context.lines);
    const LayoutCell& end = cells[static_cast<std::size_t>(count)];
    const TextExtent extent{end.row, end.column,
                            lowest_row_of(context.lines, line_count, count, row) + kRowsBelowLowest};
    discard_matrix_measure(context);
    return extent;
}

// After the pause or page code at i has been drawn. A pause just before a page code leaves the
// wait to the page, so the student presses one key for each step. A page turns by scrolling
// the drawing: the line after the code comes to the window's first row, and the paging that
// follows counts from there.
void Renderer::wait_after(int i, Drawing& drawing) {
    const Code c = code_at(drawing.text, i);
    if (c == MT_PAUSE && code_at(drawing.text, i + 1) == MT_PAGE) return;
    pause_wait_();
    if (c != MT_PAGE) return;
    const LineRecord& line = (*drawing.lines)[static_cast<std::size_t>(drawing.line)];
    const int next_line_top = drawing.cells[static_cast<std::size_t>(i)].row + line.descent + 2;
    clear_rows(1, rows_available(window_()) + 3);
    drawing.scroll = next_line_top - 1;
    turned_page_ = true;
}

void Renderer::draw_math_text(int& row, int& column, std::string_view text,
                              std::span<LayoutCell> cells, int left_margin, int right_limit) {
    const int available = rows_available(window_());
    if (right_limit == 0) right_limit = window_columns();

    int start_row = 0, start_column = 0;
    const int count = layout_math_text(context_, start_row, start_column, text, cells, 0);
    const int line_count = break_lines(text, cells, row, column, left_margin, right_limit, count, context_.lines);
    // Taken before drawing: a graph label drawn meanwhile lays out a text of its own.
    const int lowest = lowest_row_of(context_.lines, line_count, count, row);

    Drawing drawing{text, cells, count, 0, 0, left_margin, right_limit, &context_.lines};
    CellPainter painter(*this, drawing);
    const LineTable& lines = context_.lines;
    const bool waits = pausing_ && pause_wait_;
    turned_page_ = false;
    auto next_line_first = [&] { return lines[static_cast<std::size_t>(drawing.line) + 1].first; };

    int i = 0;
    while (i < count) {
        if (i >= next_line_first()) {
            while (i >= next_line_first()) ++drawing.line;
            const LineRecord& line = lines[static_cast<std::size_t>(drawing.line)];
            const int h = std::max(line.descent, line.graphic_depth);
            const int r = cells[static_cast<std::size_t>(i)].row;
            if (paging_ && r - drawing.scroll + h > available) {
                const PageChoice choice = page_prompt_ ? page_prompt_() : PageChoice::scroll_on;
                if (choice == PageChoice::stop) break;
                if (choice == PageChoice::restart) {
                    drawing.scroll = 0;
                    drawing.line = 0;
                    clear_rows(1, available + 3);
                    i = 0;
                    continue;
                }
                const int k = std::max(kLeastScroll, r - drawing.scroll - available + h);
                scroll_rows(k);
                drawing.scroll += k;
            }
        }
        const Code c = code_at(text, i);
        const int painted = i;
        i = painter.paint(i);
        if (waits && (c == MT_PAUSE || c == MT_PAGE)) wait_after(painted, drawing);
    }

    // The end position is a row of the window, so that text drawn next follows on screen.
    row = cells[static_cast<std::size_t>(count)].row - drawing.scroll;
    column = cells[static_cast<std::size_t>(count)].column;
    first_free_row_ = lowest - drawing.scroll + kRowsBelowLowest;
    discard_matrix_measure(context_);
    vga_.set_color(window_().text_color);
}

void Renderer::draw_math_text(int& row, int& column, std::string_view text, int left_margin,
                              int right_limit) {
    draw_math_text(row, column, text, context_.cells, left_margin, right_limit);
}

// The editor's right limit divides by 9, not 8, which keeps its lines a little shorter than
// the window so the cursor fits after the last code.
void Renderer::draw_answer_text(std::string_view text, int& row_out, int& column_out,
                                int start_row, int start_column, std::span<LayoutCell> cells,
                                bool clear) {
    const RenderWindow w = window_();
    if (clear) clear_rows(start_row, w.height() / kRowHeight);
    int row = start_row, column = start_column;
    draw_math_text(row, column, text, cells, 1, (w.width() - 1) / 9);
    row_out = row;
    column_out = column;
}

}  // namespace qx::mathtext
