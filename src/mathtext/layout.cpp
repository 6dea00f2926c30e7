// The layout walk and the rules for codes that are laid out one at a time: glyphs, break codes,
// zero-width codes and the protected-region marks. Structures have their own files.
#include "mathtext/layout.h"

#include <algorithm>
#include <limits>

#include "mathtext/codes.h"
#include "mathtext/layout_structures.h"
#include "mathtext/layout_walker.h"

namespace qx::mathtext {

namespace {
// Each retry of the layout lays one more matrix out as plain codes.
constexpr int kMostPlainMatrices = 32;

// The 0x81 of the whole matrix at which a layout stopped (at it, or at the integral sign or
// evaluation bar before it), or -1 when the stop is a structure without its partner.
int undrawable_matrix(std::string_view codes, int at) {
    if (at < 0 || at >= static_cast<int>(codes.size())) return -1;
    const Code c = code_at(codes, at);
    const int open = (c == MT_INTEGRAL || c == MT_EVAL_BAR) ? at + 1 : at;
    if (code_at(codes, open) != MT_MATRIX_OPEN || find_partner(codes, open) < 0) return -1;
    return open;
}

std::int16_t to_cell_value(int value) {
    return static_cast<std::int16_t>(std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                                      std::numeric_limits<std::int16_t>::max()));
}
}  // namespace

LayoutWalker::LayoutWalker(MathTextContext& context, std::string_view text, std::span<LayoutCell> cells,
                           const PlainMatrices* plain)
    : text_(text), cells_(cells), measurer_(context, text), context_(context), plain_(plain) {}

const std::array<LayoutWalker::Handler, 256>& LayoutWalker::handlers() {
    static const std::array<Handler, 256> table = [] {
        std::array<Handler, 256> t{};
        for (int c = 0; c < 256; ++c) {
            const Code code = static_cast<Code>(c);
            if (is_glyph_code(code)) t[c] = is_operator_code(code) ? &LayoutWalker::operator_glyph
                                                                   : &LayoutWalker::glyph;
            else t[c] = &LayoutWalker::zero_width;
        }
        t[MT_CELL_SEP] = &LayoutWalker::glyph;  // outside a matrix an ordinary cell
        t[' '] = &LayoutWalker::space;
        t[MT_PAGE] = t[MT_LINE_BREAK] = t[MT_ANSWER_LINE] = &LayoutWalker::forced_break;
        t[MT_PAUSE] = &LayoutWalker::pause;
        t[MT_PROTECT_OPEN] = &LayoutWalker::protect_open;
        t[MT_PROTECT_CLOSE] = &LayoutWalker::protect_close;
        t[MT_SUP] = &LayoutWalker::superscript;
        t[MT_SUB] = &LayoutWalker::subscript;
        t[MT_FRACTION] = &LayoutWalker::fraction;
        t[MT_RADICAL] = &LayoutWalker::radical;
        t['('] = t['['] = t['{'] = t[MT_BRACE_OPEN] = &LayoutWalker::bracket;
        t[MT_MATRIX_OPEN] = &LayoutWalker::matrix;
        t[MT_INTEGRAL] = t[MT_EVAL_BAR] = &LayoutWalker::tall_sign;
        t[MT_LIMIT_OPEN] = &LayoutWalker::limit;
        t[MT_GRAPHICS] = &LayoutWalker::graphic;
        return t;
    }();
    return table;
}

bool LayoutWalker::walk(Pen& pen, int from, int end, int mode) {
    const std::string_view range = view(end);
    int i = from;
    while (code_at(range, i) != MT_END) {
        Step step{pen, i, end, mode};
        i = plain_matrix(i) ? zero_width(step) : (this->*handlers()[code_at(range, i)])(step);
        if (i == stopped) return false;
    }
    set_cell(i, pen, attr_forced);
    return true;
}

void LayoutWalker::set_cell(int index, int column, int row, int attribute) {
    // Every index the walk reaches lies within the text, which the caller cut to the cells.
    if (index < 0 || static_cast<std::size_t>(index) >= cells_.size()) return;
    LayoutCell& cell = cells_[static_cast<std::size_t>(index)];
    cell.column = to_cell_value(column);
    cell.row = to_cell_value(row);
    cell.attribute = to_cell_value(attribute);
    cell.small = small_cells_;
}

int LayoutWalker::stop(Step& step) {
    stopped_at_ = step.at;
    stop_pen_ = step.pen;
    set_cell(step.at, step.pen, attr_forced);
    return stopped;
}

int LayoutWalker::extent(int from, int to, int row) const {
    int top = 0;
    int bottom = 0;
    for (int k = from; k < to; ++k) {
        const int offset = cells_[static_cast<std::size_t>(k)].row - row;
        top = std::min(top, offset);
        bottom = std::max(bottom, offset);
        // The cell after an opening 0x7F holds the graphic's placement, not a position. The
        // opening 0x7F holds minus the distance to its partner; the walk only ever moves on.
        if (code_at(text_, k) == MT_GRAPHICS) {
            k += std::max(0, -(cells_[static_cast<std::size_t>(k)].attribute + 1));
        }
    }
    return encode_extent(top, bottom);
}

int LayoutWalker::glyph(Step& step) {
    set_cell(step.at, step.pen, step.mode);
    ++step.pen.column;
    return step.at + 1;
}

int LayoutWalker::operator_glyph(Step& step) {
    set_cell(step.at, step.pen, step.mode == 0 ? attr_operator : attr_inside);
    ++step.pen.column;
    return step.at + 1;
}

int LayoutWalker::space(Step& step) {
    set_cell(step.at, step.pen, step.mode == 0 ? attr_space : attr_inside);
    ++step.pen.column;
    return step.at + 1;
}

int LayoutWalker::forced_break(Step& step) {
    set_cell(step.at, step.pen, step.mode == 0 ? attr_forced : attr_inside);
    ++step.pen.column;
    return step.at + 1;
}

int LayoutWalker::pause(Step& step) {
    set_cell(step.at, step.pen, attr_inside);
    return step.at + 1;
}

int LayoutWalker::protect_open(Step& step) {
    set_cell(step.at, step.pen, step.mode);
    return step.at + 1;
}

// The closing mark sits on the last protected column so that the editor's cursor finds it there.
int LayoutWalker::protect_close(Step& step) {
    set_cell(step.at, step.pen.column - 1, step.pen.row, step.mode);
    return step.at + 1;
}

int LayoutWalker::zero_width(Step& step) {
    set_cell(step.at, step.pen, attr_plain);
    return step.at + 1;
}

int layout_math_text(MathTextContext& context, int& row, int& column, std::string_view text,
                     std::span<LayoutCell> cells, int mode) {
    if (cells.empty()) return 0;
    // A measurement kept from an earlier text may belong to a buffer that has changed since.
    context.matrix_cache.discard();
    const std::size_t capacity = std::min<std::size_t>(cells.size(), layout_buffer_cells);
    std::string_view codes = math_text_view(text);
    if (codes.size() > capacity - 1) codes = codes.substr(0, capacity - 1);

    // A matrix layout cannot draw (more than 10 rows or columns, a matrix or integral in a
    // cell) is laid out again as its contents in a row, so that it and the rest of the text
    // stay in view; a structure without its partner still ends the layout where it starts.
    LayoutWalker::PlainMatrices plain;
    context.first_plain_matrix = -1;
    const int end = static_cast<int>(codes.size());
    for (int attempt = 0;; ++attempt) {
        LayoutWalker walker(context, codes, cells, &plain);
        LayoutWalker::Pen pen{row, column};
        const bool complete = walker.walk(pen, 0, end, mode);
        const int at = walker.stopped_at();
        const int open = complete ? -1 : undrawable_matrix(codes, at);
        if (open >= 0 && !plain[static_cast<std::size_t>(open)] && attempt < kMostPlainMatrices) {
            plain.set(static_cast<std::size_t>(open));
            if (context.first_plain_matrix < 0 || open < context.first_plain_matrix) context.first_plain_matrix = open;
            context.matrix_cache.discard();
            continue;
        }
        if (!complete) pen = walker.stop_pen();
        row = pen.row;
        column = pen.column;
        return complete ? end : at;
    }
}

int layout_math_text(MathTextContext& context, int& row, int& column, std::string_view text, int mode) {
    return layout_math_text(context, row, column, text, context.cells, mode);
}

}  // namespace qx::mathtext
