// Builders for the byte forms of math-text structures, and a check of laid-out cells against
// a table, shared by the math-text tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "mathtext/mathtext.h"

namespace qx::mathtext::testing {

inline std::string code(Code c) { return std::string(1, static_cast<char>(c)); }

inline std::string sup(const std::string& x) { return code(MT_SUP) + x + code(MT_SUB); }
inline std::string sub(const std::string& x) { return code(MT_SUB) + x + code(MT_SUP); }
inline std::string frac(const std::string& num, const std::string& den) {
    return code(MT_FRACTION) + code(MT_BOX_OPEN) + num + code(MT_BOX_CLOSE) + "/" +
           code(MT_BOX_OPEN) + den + code(MT_BOX_CLOSE);
}
inline std::string root(const std::string& x) {
    return code(MT_RADICAL) + code(MT_RADICAND_OPEN) + x + code(MT_RADICAND_CLOSE);
}
// Rows of cells: {{"1", "22"}, {"333", "4"}}.
inline std::string matrix(std::initializer_list<std::initializer_list<std::string>> rows) {
    std::string text = code(MT_MATRIX_OPEN);
    bool first_row = true;
    for (const auto& row : rows) {
        if (!first_row) text += code(MT_LINE_BREAK);
        first_row = false;
        bool first_cell = true;
        for (const auto& cell : row) {
            if (!first_cell) text += code(MT_CELL_SEP);
            first_cell = false;
            text += cell;
        }
    }
    return text + code(MT_MATRIX_CLOSE);
}
inline std::string integral(const std::string& upper, const std::string& integrand,
                            const std::string& lower) {
    return code(MT_INTEGRAL) + matrix({{upper}, {integrand}, {lower}});
}
inline std::string limit(const std::string& s) { return code(MT_LIMIT_OPEN) + s + code(MT_LIMIT_CLOSE); }
inline std::string graphic(const std::string& plot) { return code(MT_GRAPHICS) + plot + code(MT_GRAPHICS); }

// One expected cell: its index in the text, column, row and attribute.
struct CellAt {
    int index;
    int column;
    int row;
    int attribute;
};

inline void expect_cells(std::span<const LayoutCell> cells, const std::vector<CellAt>& expected) {
    for (const CellAt& e : expected) {
        SCOPED_TRACE("cell " + std::to_string(e.index));
        const LayoutCell& c = cells[static_cast<std::size_t>(e.index)];
        EXPECT_EQ(c.column, e.column);
        EXPECT_EQ(c.row, e.row);
        EXPECT_EQ(c.attribute, e.attribute);
    }
}

}  // namespace qx::mathtext::testing
