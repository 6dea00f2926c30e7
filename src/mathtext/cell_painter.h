// Drawing the laid-out cells of one text by their codes: stretched brackets, integrals and
// bars from their extents, fraction bars and radicals at their closing codes, colours and
// protected regions stored forward onto the cells they cover, and glyphs up to the right limit.
#pragma once

#include <span>
#include <string_view>

#include "mathtext/render.h"

namespace qx::mathtext {

// The state of one draw_math_text while its cells are drawn.
struct Drawing {
    std::string_view text;
    std::span<LayoutCell> cells;
    int count = 0;          // index of the terminating 0
    int scroll = 0;         // rows the window has been scrolled by since the text began
    int line = 0;           // the line being drawn
    int left_margin = 1;
    int right_limit = 0;
    const LineTable* lines = nullptr;
};

class CellPainter {
public:
    CellPainter(Renderer& renderer, Drawing& drawing) : r_(renderer), d_(drawing) {}

    // Draws cell i and returns the index of the next cell to draw (a graphic is drawn whole).
    int paint(int i);

    using Handler = int (CellPainter::*)(int i);

private:
    LayoutCell& cell(int i) { return d_.cells[static_cast<std::size_t>(i)]; }
    Code code(int i) const { return code_at(d_.text, i); }
    int row_of(int i) { return cell(i).row - d_.scroll; }
    void stack(int i, int below, int above, Code bottom, Code top, Code middle);

    int nothing(int i);
    int glyph(int i);
    int page_rule(int i);
    int bracket(int i);
    int brace_close(int i);
    int slash(int i);
    int graphic(int i);
    int limit(int i);
    int protect(int i);
    int colour(int i);
    int integral(int i);
    int evaluation_bar(int i);
    int box_close(int i);
    int radicand_close(int i);

    friend struct PainterTable;

    Renderer& r_;
    Drawing& d_;
};

}  // namespace qx::mathtext
