// The walk of layout_math_text: one handler per code, chosen from a table, gives each code its
// cell and moves the pen. Structures lay their contents out by walking the sub-range that ends
// at their closing code, as if that code were the end of the text.
#pragma once

#include <array>
#include <bitset>
#include <span>
#include <string_view>

#include "mathtext/layout_context.h"
#include "mathtext/layout_measurer.h"

namespace qx::mathtext {

class LayoutWalker {
public:
    struct Pen {
        int row;
        int column;
    };

    // Matrices (by their 0x81) that layout cannot draw, laid out as their contents in a row.
    using PlainMatrices = std::bitset<layout_buffer_cells>;

    // `text` must already be cut so that every index up to its length has a cell.
    LayoutWalker(MathTextContext& context, std::string_view text, std::span<LayoutCell> cells,
                 const PlainMatrices* plain = nullptr);

    // Lays out [from, end) from the pen with the given mode (0 top level, -1 inside a
    // structure) and gives the code at `end` the cell (pen, 3). False when a structure without
    // its partner stopped the layout; stopped_at() then tells where.
    bool walk(Pen& pen, int from, int end, int mode);
    // Lays out the matrix whose 0x81 is at `open`, inside [0, end). Returns the index after its
    // 0x82, or -1 when the layout stopped.
    int walk_matrix(Pen& pen, int open, int end);

    int stopped_at() const { return stopped_at_; }
    Pen stop_pen() const { return stop_pen_; }
    Measurer& measurer() { return measurer_; }

private:
    // The code being laid out, inside a range that ends at `end`.
    struct Step {
        Pen& pen;
        int at;
        int end;
        int mode;
    };
    // A handler returns the index of the next code, or `stopped`.
    using Handler = int (LayoutWalker::*)(Step&);
    static constexpr int stopped = -1;
    static const std::array<Handler, 256>& handlers();

    std::string_view view(int end) const { return measurer_.view(end); }
    void set_cell(int index, int column, int row, int attribute);
    void set_cell(int index, const Pen& pen, int attribute) { set_cell(index, pen.column, pen.row, attribute); }
    int stop(Step& step);
    // The extent code of the cells in [from, to) relative to `row`, skipping graphic contents.
    int extent(int from, int to, int row) const;

    int glyph(Step& step);
    int operator_glyph(Step& step);
    int space(Step& step);
    int forced_break(Step& step);
    int pause(Step& step);
    int protect_open(Step& step);
    int protect_close(Step& step);
    int zero_width(Step& step);
    int superscript(Step& step);
    int subscript(Step& step);
    int fraction(Step& step);
    // Lays out a fraction set small in an exponent at the pen, which it moves past it.
    void small_fraction(Pen& pen, const FractionParts& parts);
    int radical(Step& step);
    int bracket(Step& step);
    int matrix(Step& step);
    int tall_sign(Step& step);
    int limit(Step& step);
    int graphic(Step& step);

    std::string_view text_;
    std::span<LayoutCell> cells_;
    Measurer measurer_;
    MathTextContext& context_;
    int stopped_at_ = -1;
    Pen stop_pen_{0, 0};
    const PlainMatrices* plain_ = nullptr;
    // Whether set_cell marks the cells it places to be drawn in the small font.
    bool small_cells_ = false;

public:
    // Whether the code at `i` opens a matrix that is laid out as plain codes.
    bool plain_matrix(int i) const {
        return plain_ != nullptr && i >= 0 && i < layout_buffer_cells && (*plain_)[static_cast<std::size_t>(i)];
    }
};

}  // namespace qx::mathtext
