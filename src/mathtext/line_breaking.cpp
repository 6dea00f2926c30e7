// Line breaking. The laid-out text is one long logical line from column 0; each output line is
// cut from it at the last space, else the last operator, before the limit (or at the first
// top-level code past it), then moved to its row and margin.
#include "mathtext/line_breaking.h"

#include <algorithm>
#include <array>
#include <limits>

#include "mathtext/codes.h"
#include "mathtext/layout_structures.h"

namespace qx::mathtext {

namespace {

std::int16_t to_cell_value(int value) {
    return static_cast<std::int16_t>(std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                                      std::numeric_limits<std::int16_t>::max()));
}

// Where the graphics of the text lie: for each index the index of the closing 0x7F when it
// opens a graphic, and whether it lies strictly inside one (those cells hold no position).
class GraphicMap {
public:
    GraphicMap(std::string_view text, int count) {
        const std::string_view laid_out = text.substr(0, static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            if (code_at(laid_out, i) != MT_GRAPHICS) continue;
            const int close = find_graphic_close(laid_out, i);
            if (close < 0) break;
            close_[i] = close;
            for (int k = i + 1; k < close; ++k) inside_[k] = true;
            i = close;
        }
    }
    int close_of(int i) const { return close_[i]; }
    bool inside(int i) const { return inside_[i]; }

private:
    std::array<int, layout_buffer_cells> close_{};  // 0: not an opening 0x7F
    std::array<bool, layout_buffer_cells> inside_{};
};

// The graphic line breaking keeps track of: the one that began last and has not ended.
struct FloatingGraphic {
    bool active = false;
    int top = 0;
    int bottom = 0;
    int narrowed_limit = 0;  // columns left of its left edge
};

class LineBreaker {
public:
    LineBreaker(std::string_view text, std::span<LayoutCell> cells, int count, int right_limit)
        : text_(text), cells_(cells), count_(count), graphics_(text, count), right_limit_(right_limit),
          limit_(right_limit) {}

    int run(int top_row, int first_column, int left_margin, LineTable& lines);

private:
    LayoutCell& cell(int i) { return cells_[static_cast<std::size_t>(i)]; }
    int scan(int first, int line_top, int shift);
    int line_end(int first, int stop) const;
    void begin_graphic(int open, int line_top);

    std::string_view text_;
    std::span<LayoutCell> cells_;
    int count_;
    GraphicMap graphics_;
    int right_limit_;
    int limit_;  // the right limit of the current line, narrowed beside a graphic
    FloatingGraphic graphic_;
};

void LineBreaker::begin_graphic(int open, int line_top) {
    // The cell after the opening 0x7F holds column (Y + H) / 25, row Y / 25 and
    // attribute -(X / 25) - 1; an empty graphic has no such cell and lies at 0.
    LayoutCell placement{0, 0, -1, 0};
    if (open + 1 < graphics_.close_of(open)) placement = cell(open + 1);
    graphic_.active = true;
    graphic_.top = line_top + placement.row;
    graphic_.bottom = line_top + placement.column;
    graphic_.narrowed_limit = -placement.attribute - 2;  // X / 25 - 1
    if (graphic_.top <= line_top) limit_ = graphic_.narrowed_limit;
}

// Advances from the line's first cell while the cells fit before the limit and no forced break
// comes; returns where it stopped.
int LineBreaker::scan(int first, int line_top, int shift) {
    int w = first;
    while (w < count_ && cell(w).column < limit_ - shift && cell(w).attribute < attr_forced) {
        if (graphics_.close_of(w) != 0) {
            begin_graphic(w, line_top);
            w = graphics_.close_of(w) + 1;
            continue;
        }
        ++w;
    }
    return std::min(w, count_);
}

// The last cell of the line that starts at `first` when the scan stopped at `stop`.
int LineBreaker::line_end(int first, int stop) const {
    if (stop >= count_) return count_;
    for (const int wanted : {attr_space, attr_operator}) {
        for (int k = stop; k > first; --k)
            if (!graphics_.inside(k) && cells_[static_cast<std::size_t>(k)].attribute >= wanted) return k;
    }
    for (int k = stop; k < count_; ++k)
        if (!graphics_.inside(k) && cells_[static_cast<std::size_t>(k)].attribute >= attr_plain) return k;
    return count_;
}

int LineBreaker::run(int top_row, int first_column, int left_margin, LineTable& lines) {
    int line_top = top_row;
    int shift = first_column;
    if (right_limit_ <= first_column) {
        line_top = top_row + 2;
        shift = left_margin;
    }
    int line = 0;
    lines[0].first = line_table_end;
    for (int first = 0; first <= count_ && line + 1 < line_table_entries;) {
        const int stop = scan(first, line_top, shift);
        if (code_at(text_, stop) == MT_PAGE) {  // a page code ends any graphic beside the text
            graphic_.active = false;
            limit_ = right_limit_;
        }
        const int last = line_end(first, stop);

        int top = 0;
        int bottom = 0;
        int graphic_depth = 0;
        int graphic_bottom = 0;  // relative to the baseline
        for (int k = first; k <= last; ++k) {
            if (graphics_.inside(k)) continue;
            const LayoutCell& c = cell(k);
            top = std::min<int>(top, c.row);
            bottom = std::max<int>(bottom, c.row);
            // The overline of a radical lies its radicand's ascent above the sign's row.
            if (code_at(text_, k) == MT_RADICAL) top = std::min(top, c.row + c.attribute + 1);
            if (graphics_.close_of(k) != 0 && k + 1 < graphics_.close_of(k)) {
                graphic_depth = std::max<int>(graphic_depth, cell(k + 1).column);
                // It is drawn from the row of its opening code, (Y + H) / 25 rows down.
                graphic_bottom = std::max<int>(graphic_bottom, c.row + cell(k + 1).column);
            }
        }
        const int baseline = line_top - top;
        for (int k = first; k <= last; ++k) {
            if (graphics_.inside(k)) continue;
            cell(k).row = to_cell_value(cell(k).row + baseline);
            cell(k).column = to_cell_value(cell(k).column + shift);
        }
        LineRecord& record = lines[static_cast<std::size_t>(line)];
        record.ascent = to_cell_value(-top);
        record.descent = to_cell_value(bottom);
        record.graphic_depth = to_cell_value(graphic_depth);
        record.first = to_cell_value(first);
        record.lowest_row = to_cell_value(baseline + std::max(bottom, graphic_bottom));
        ++line;
        lines[static_cast<std::size_t>(line)].first = line_table_end;

        // The next line: one empty row below, at the left margin; a limit that starts it is
        // shifted so that its subscript, not the "lim" centred over it, starts at the margin.
        line_top = baseline + bottom + 2;
        first = last + 1;
        if (first <= count_) {
            shift = left_margin - cell(first).column;
            if (code_at(text_, first) == MT_LIMIT_OPEN && first + 1 <= count_)
                shift += cell(first).column - cell(first + 1).column;
        }
        if (graphic_.active) {
            if (graphic_.top <= line_top && graphic_.bottom >= line_top) {
                limit_ = graphic_.narrowed_limit;
            } else if (graphic_.bottom < line_top) {
                graphic_.active = false;
                limit_ = right_limit_;
            }
        }
    }
    return line;
}

}  // namespace

int break_lines(std::string_view text, std::span<LayoutCell> cells, int top_row, int first_column,
                int left_margin, int right_limit, int count, LineTable& lines) {
    lines[0].first = line_table_end;
    if (cells.empty()) return 0;
    const std::string_view codes = math_text_view(text);
    const int last_cell = static_cast<int>(std::min<std::size_t>(cells.size(), layout_buffer_cells)) - 1;
    count = std::clamp(count, 0, std::min(last_cell, static_cast<int>(codes.size())));
    // Codes past the laid-out part read as the end of the text.
    LineBreaker breaker(codes.substr(0, static_cast<std::size_t>(count)), cells, count, right_limit);
    return breaker.run(top_row, first_column, left_margin, lines);
}

}  // namespace qx::mathtext
