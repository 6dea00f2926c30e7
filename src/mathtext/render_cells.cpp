// The drawing of each code, as one table of handlers indexed by the code. Stretched pieces
// (brackets, integrals, bars) and lines are drawn whatever the right limit; plain glyphs only
// up to it.
#include "mathtext/cell_painter.h"

#include <algorithm>
#include <array>

namespace qx::mathtext {

// The three pieces of a tall bracket: bottom, top and, for braces, the middle at the row of
// the bracket itself.
struct BracketParts {
    Code code;
    Code bottom;
    Code top;
    Code middle;  // 0: none
};

constexpr std::array<BracketParts, 7> kBracketParts = {{
    {'(', 0xB0, 0xB1, 0},
    {')', 0xB2, 0xB3, 0},
    {'[', 0xB4, 0xB5, 0},
    {']', 0xB6, 0xB7, 0},
    {'{', 0xB0, 0xB1, 0xB8},
    {MT_BRACE_OPEN, 0xB0, 0xB1, 0xB8},
    {'}', 0xB2, 0xB3, 0xB9},
}};

struct PainterTable {
    std::array<CellPainter::Handler, 256> handlers{};

    constexpr PainterTable() {
        handlers.fill(&CellPainter::glyph);
        for (const Code c : {MT_PAUSE, MT_FRACTION, MT_RADICAL, MT_MATRIX_OPEN, MT_MATRIX_CLOSE,
                             MT_LIMIT_CLOSE, MT_PROTECT_CLOSE, MT_BOX_OPEN, MT_RADICAND_OPEN}) {
            handlers[c] = &CellPainter::nothing;
        }
        handlers[MT_PAGE] = &CellPainter::page_rule;
        handlers[MT_ANSWER_LINE] = &CellPainter::page_rule;
        for (const BracketParts& parts : kBracketParts) handlers[parts.code] = &CellPainter::bracket;
        handlers[MT_BRACE_CLOSE] = &CellPainter::brace_close;
        handlers['/'] = &CellPainter::slash;
        handlers[MT_GRAPHICS] = &CellPainter::graphic;
        handlers[MT_LIMIT_OPEN] = &CellPainter::limit;
        handlers[MT_PROTECT_OPEN] = &CellPainter::protect;
        handlers[MT_RED] = &CellPainter::colour;
        handlers[MT_GREEN] = &CellPainter::colour;
        handlers[MT_BLUE] = &CellPainter::colour;
        handlers[MT_INTEGRAL] = &CellPainter::integral;
        handlers[MT_EVAL_BAR] = &CellPainter::evaluation_bar;
        handlers[MT_BOX_CLOSE] = &CellPainter::box_close;
        handlers[MT_RADICAND_CLOSE] = &CellPainter::radicand_close;
    }
};

namespace {

constexpr PainterTable kPainterTable;

constexpr Code kSpace = ' ';

}  // namespace

int CellPainter::paint(int i) { return (this->*kPainterTable.handlers[code(i)])(i); }

int CellPainter::nothing(int i) { return i + 1; }

int CellPainter::glyph(int i) {
    if (cell(i).column > d_.right_limit) return i + 1;
    if (cell(i).small)
        r_.draw_small_cell(row_of(i), cell(i).column, code(i), cell(i).colour);
    else
        r_.draw_cell(row_of(i), cell(i).column, code(i), cell(i).colour);
    return i + 1;
}

// The rule lies in the empty row below the line that the page code or answer line ends.
int CellPainter::page_rule(int i) {
    const LineRecord& line = (*d_.lines)[static_cast<std::size_t>(d_.line)];
    r_.draw_rule(cell(i).row + line.descent - d_.scroll + 1, d_.left_margin, d_.right_limit);
    return i + 1;
}

// Bottom piece, "|" on every row strictly between, top piece, and a middle piece if any.
void CellPainter::stack(int i, int below, int above, Code bottom, Code top, Code middle) {
    const int r = row_of(i), c = cell(i).column, t = cell(i).colour;
    r_.draw_cell(r + below, c, bottom, t);
    for (int k = r - above + 1; k < r + below; ++k) r_.draw_cell(k, c, MT_DRAW_EXTENSION, t);
    r_.draw_cell(r - above, c, top, t);
    if (middle != 0) r_.draw_cell(r, c, middle, t);
}

int CellPainter::bracket(int i) {
    const int v = cell(i).attribute;
    const int below = extent_below(v), above = extent_above(v);
    const Code c = code(i);
    const auto parts = std::find_if(kBracketParts.begin(), kBracketParts.end(),
                                    [c](const BracketParts& p) { return p.code == c; });
    if (below == 0 && above == 0) {
        r_.draw_cell(row_of(i), cell(i).column, c == MT_BRACE_OPEN ? Code{'{'} : c, cell(i).colour);
    } else {
        stack(i, below, above, parts->bottom, parts->top, parts->middle);
    }
    return i + 1;
}

int CellPainter::brace_close(int i) {
    r_.draw_cell(row_of(i), cell(i).column, kSpace, cell(i).colour);
    return i + 1;
}

// The "/" after a numerator's 0xDD belongs to a fraction, which shows a bar instead.
int CellPainter::slash(int i) {
    if (code(i - 1) == MT_BOX_CLOSE) return i + 1;
    return glyph(i);
}

// The plot command text keeps its place in the layout; the plot command language draws it.
int CellPainter::graphic(int i) {
    int close = i + 1;
    while (close < d_.count && code(close) != MT_GRAPHICS) ++close;
    if (r_.graphic_painter_) {
        r_.graphic_painter_(d_.text.substr(static_cast<std::size_t>(i + 1),
                                           static_cast<std::size_t>(close - i - 1)),
                            row_of(i), kGraphicSamplingStep);
    }
    return std::min(close + 1, d_.count);
}

int CellPainter::limit(int i) {
    const int r = row_of(i), c = cell(i).column, t = cell(i).colour;
    r_.draw_cell(r, c, 'l', t);
    r_.draw_cell(r, c + 1, 'i', t);
    r_.draw_cell(r, c + 2, 'm', t);
    return i + 1;
}

int CellPainter::protect(int i) {
    for (int k = i; k < d_.count; ++k) {
        cell(k).colour = kProtectedColour;
        if (code(k) == MT_PROTECT_CLOSE) break;
    }
    return i + 1;
}

// The same code opens and closes a colour: a cell that already has the colour closes it.
int CellPainter::colour(int i) {
    const Code c = code(i);
    const int type = c == MT_RED ? 2 : c == MT_GREEN ? 3 : 4;
    if (cell(i).colour == type) return i + 1;
    cell(i).colour = static_cast<std::int16_t>(type);
    for (int k = i + 1; k < d_.count; ++k) {
        cell(k).colour = static_cast<std::int16_t>(type);
        if (code(k) == c) break;
    }
    return i + 1;
}

int CellPainter::integral(int i) {
    const int v = cell(i).attribute;
    const int below = extent_below(v), above = extent_above(v);
    if (below == 0 && above == 0) {
        r_.draw_cell(row_of(i), cell(i).column, MT_INTEGRAL, cell(i).colour);
    } else {
        stack(i, below, above, MT_DRAW_INTEGRAL_BOTTOM, MT_DRAW_INTEGRAL_TOP, 0);
    }
    return i + 1;
}

int CellPainter::evaluation_bar(int i) {
    const int v = cell(i).attribute;
    const int r = row_of(i);
    for (int k = r - extent_above(v); k <= r + extent_below(v); ++k) {
        r_.draw_cell(k, cell(i).column, MT_DRAW_EXTENSION, cell(i).colour);
    }
    return i + 1;
}

// A denominator's 0xDD draws the fraction's bar over the wider of numerator and denominator;
// a numerator's draws nothing.
int CellPainter::box_close(int i) {
    const int den_open = match_backward(d_.text, i, MT_BOX_CLOSE);
    if (den_open < 1 || code(den_open - 1) == MT_FRACTION) return i + 1;
    const int num_close = den_open - 2;
    if (code(num_close) != MT_BOX_CLOSE) return i + 1;
    const int num_open = match_backward(d_.text, num_close, MT_BOX_CLOSE);
    const int f = num_open - 1;
    if (num_open < 1 || code(f) != MT_FRACTION) return i + 1;
    const int nw = cell(num_close).column - cell(num_open).column - 1;
    const int dw = cell(i).column - cell(den_open).column - 1;
    if (cell(f).small) {
        r_.draw_small_fraction_bar(row_of(f), cell(f).column, cell(f).column + std::max(nw, dw) - 1, cell(f).colour);
        return i + 1;
    }
    r_.draw_fraction_bar(row_of(f), cell(f).column + 1, cell(f).column + std::max(nw, dw),
                         cell(f).colour);
    return i + 1;
}

// The radical sign is drawn at its radicand's end, once the radicand's extent is known: a stem
// from the top of the radicand down to the row above the sign, the sign at its depth, and the
// overline over the radicand.
int CellPainter::radicand_close(int i) {
    const int open = match_backward(d_.text, i, MT_RADICAND_CLOSE);
    const int g = open - 1;
    if (open < 1 || code(g) != MT_RADICAL) return i + 1;
    const int depth = -cell(open).attribute - 1;
    const int ascent = -cell(g).attribute - 1;
    const int width = -cell(i).attribute - 1;
    const int gr = row_of(g), gc = cell(g).column, t = cell(i).colour;
    for (int k = gr - ascent; k <= gr + depth - 1; ++k) r_.draw_cell(k, gc, MT_DRAW_RADICAL_BAR, t);
    r_.draw_cell(gr + depth, gc, MT_RADICAL, t);
    r_.draw_overline(gr - ascent, gc + 1, gc + width, cell(g).colour);
    return i + 1;
}

}  // namespace qx::mathtext
