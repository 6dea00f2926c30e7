// The process-wide state of laying out and drawing math text: the shared layout buffer, the
// line table, the one kept matrix measurement and the drawing mode. One context is owned by
// the application and passed by reference to everything that lays out or draws.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "mathtext/layout_cell.h"

namespace qx::mathtext {

// The measurement of one matrix (0x81 ... 0x82): rows are separated by 0x0D, cells by 0x09.
struct MatrixMeasure {
    static constexpr int max_rows = 10;
    static constexpr int max_columns = 10;

    int open = -1;    // index of the 0x81
    int close = -1;   // index of the 0x82
    int rows = 0;
    int columns = 0;
    std::array<int, max_rows> row_ascent{};
    std::array<int, max_rows> row_depth{};
    std::array<int, max_columns> column_width{};
    std::array<std::array<int, max_columns>, max_rows> cell_width{};
    int total_width = 0;
    int ascent = 0;
    int depth = 0;
    // Cells start at their column's left edge (after 0x0E, 0xBA or 0xBB); otherwise they are
    // right-aligned in their column.
    bool left_aligned = false;
};

// The most recently measured matrix, reused while the same matrix of the same text is measured
// again; laying a matrix out and finishing a drawing discard it.
class MatrixCache {
public:
    const MatrixMeasure* find(std::string_view text, int open, int close) const {
        if (!kept_ || text_ != text.data() || kept_->open != open || kept_->close != close)
            return nullptr;
        return &*kept_;
    }
    const MatrixMeasure& keep(std::string_view text, const MatrixMeasure& measure) {
        text_ = text.data();
        kept_ = measure;
        return *kept_;
    }
    void discard() { kept_.reset(); }

private:
    const char* text_ = nullptr;
    std::optional<MatrixMeasure> kept_;
};

// Normal mode draws cells of 8 by 9 pixels; small mode is used while a graph label is drawn.
enum class DrawMode { normal, small };

struct MathTextContext {
    LayoutBuffer cells{};
    LineTable lines{};
    MatrixCache matrix_cache;
    DrawMode mode = DrawMode::normal;
    // The 0x81 of the first matrix the last layout could not draw and laid out as its contents
    // in a row (more than 10 rows or columns, a matrix in a cell); -1 when there was none.
    int first_plain_matrix = -1;

    // Fills the first `count` cells (all when count is larger) with zeros, as callers do
    // before each drawing.
    void clear_cells(int count = layout_buffer_cells) {
        for (int i = 0; i < count && i < layout_buffer_cells; ++i) cells[i] = LayoutCell{};
    }
};

}  // namespace qx::mathtext
