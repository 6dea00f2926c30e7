// Cell positions and attributes that layout gives each structure, worked out by hand from the
// layout rules. Every text is laid out from row 0, column 0 at top level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "math_text_builder.h"

namespace qx::mathtext {
namespace {

using namespace qx::mathtext::testing;

struct LayoutCase {
    const char* name;
    std::string text;
    int end;                 // index layout_math_text returns
    std::vector<CellAt> cells;
};

const std::vector<LayoutCase>& layout_cases() {
    static const std::vector<LayoutCase> cases = {
        {"superscript after a letter", "x" + sup("2"), 4,
         {{0, 0, 0, 0}, {1, 1, -1, 0}, {2, 1, -1, -1}, {3, 2, -1, -1}, {4, 2, 0, 3}}},

        {"subscript one row down", "x" + sub("1"), 4,
         {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 1, 1, -1}, {3, 2, 1, -1}, {4, 2, 0, 3}}},

        // The bracket holds only plain codes: the exponent rises one row, as after a letter.
        {"superscript after a plain bracket", "(a+b)" + sup("2"), 8,
         {{0, 0, 0, -1}, {2, 2, 0, -1}, {4, 4, 0, -1}, {5, 5, -1, 0}, {6, 5, -1, -1},
          {7, 6, -1, -1}, {8, 6, 0, 3}}},

        // The fraction inside reaches rows -1 to 1, so both brackets carry
        // 30*(-1) - 900*1 - 1 = -931. Its ascent is 1 (the numerator's stacked ascent 0,
        // plus 1), which raises the exponent one row further: row -2.
        {"superscript after a bracket that holds a fraction", "(" + frac("1", "2") + ")" + sup("2"), 13,
         {{0, 0, 0, -931}, {1, 1, 0, -1}, {2, 1, -1, -1}, {3, 2, -1, -1}, {4, 3, -1, -1},
          {5, 3, -1, -1}, {6, 1, 1, -1}, {7, 2, 1, -1}, {8, 3, 1, -1}, {9, 4, 0, -931},
          {10, 5, -2, 0}, {11, 5, -2, -1}, {12, 6, -2, -1}, {13, 6, 0, 3}}},

        // A fraction that is the whole exponent is set small: the numerator on the exponent's
        // row -1, the denominator on row 0, both from the exponent's first column, and the pen
        // past the wider part alone.
        {"small fraction in an exponent", "64" + sup(frac("2", "3")) + "=", 13,
         {{2, 2, -1, 0}, {3, 2, -1, -1}, {4, 1, -1, -1}, {5, 2, -1, -1}, {6, 3, -1, -1},
          {7, 3, -1, -1}, {8, 1, 0, -1}, {9, 2, 0, -1}, {10, 3, 0, -1}, {11, 3, -1, -1},
          {12, 3, 0, 1}, {13, 4, 0, 3}}},

        // Width 3 + 2 = 5: "1" starts (5 - 1 + 1) / 2 = 2 columns in, "x+1" (5 - 3 + 1) / 2 = 1.
        {"fraction of unequal parts", frac("1", "x+1"), 10,
         {{0, 0, 0, -1}, {1, 1, -1, -1}, {2, 2, -1, -1}, {3, 3, -1, -1}, {4, 3, -1, -1},
          {5, 0, 1, -1}, {6, 1, 1, -1}, {7, 2, 1, -1}, {8, 3, 1, -1}, {9, 4, 1, -1},
          {10, 5, 0, 3}}},

        // The empty numerator is centred as one column: both parts start 1 column in.
        {"fraction with an empty numerator", frac("", "2"), 7,
         {{1, 0, -1, -1}, {2, 1, -1, -1}, {3, 1, -1, -1}, {4, 0, 1, -1}, {5, 1, 1, -1},
          {6, 2, 1, -1}, {7, 3, 0, 3}}},

        // The denominator is itself a fraction of ascent 1, so its baseline is row 0 + 1 + 1.
        {"fraction over a fraction", frac("1", frac("1", "2")), 15,
         {{2, 2, -1, -1}, {5, 0, 2, -1}, {6, 1, 2, -1}, {8, 2, 1, -1}, {12, 2, 3, -1},
          {14, 4, 2, -1}, {15, 5, 0, 3}}},

        // H = 2 * (0 + 0 + 2) - 2 = 2: depth 1, ascent 1; rows at -1 and 1. The 0x81 sits one
        // column left of the matrix, and the column ends at total width 2 - 1.
        {"two-row matrix", matrix({{"a"}, {"b"}}), 5,
         {{0, -1, -1, -1}, {1, 0, -1, -1}, {2, 1, -1, -1}, {3, 0, 1, -1}, {4, 1, 1, -1},
          {5, 1, 0, 3}}},

        // Columns 3 and 2 wide, right-aligned: "1" at 0 + 3 - 1 = 2, "22" at 3 + 1 = 4,
        // "4" at 4 + 2 - 1 = 5; total width (3 + 1) + (2 + 1) = 7, so the column ends at 6.
        {"2x2 right-aligned matrix", matrix({{"1", "22"}, {"333", "4"}}), 12,
         {{0, -1, -1, -1}, {1, 2, -1, -1}, {2, 3, -1, -1}, {3, 4, -1, -1}, {4, 5, -1, -1},
          {5, 6, -1, -1}, {6, 0, 1, -1}, {8, 2, 1, -1}, {9, 3, 1, -1}, {10, 5, 1, -1},
          {11, 6, 1, -1}, {12, 6, 0, 3}}},

        // Three rows of H = 3 * 2 - 2 = 4: depth 2, ascent 2, baselines -2, 0 and 2, cells
        // left-aligned after the sign. The sign's extent: 30*(-2) - 900*2 - 1 = -1861.
        {"definite integral", integral("1", "x" + code(MT_DIFFERENTIAL) + "x", "0"), 10,
         {{0, 0, 0, -1861}, {1, 0, -2, -1}, {2, 1, -2, -1}, {3, 2, -2, -1}, {4, 1, 0, -1},
          {5, 2, 0, -1}, {6, 3, 0, -1}, {7, 4, 0, -1}, {8, 1, 2, -1}, {9, 2, 2, -1},
          {10, 4, 0, 3}}},

        // The subscript (ascent 0, width 3) stands on row 0 + 0 + 2; "lim" at 0 + 3/2 - 1 = 0.
        {"limit", limit("x" + code(MT_ARROW_RIGHT) + "0") + "f", 6,
         {{0, 0, 0, -1}, {1, 0, 2, -1}, {2, 1, 2, -1}, {3, 2, 2, -1}, {4, 3, 2, -1},
          {5, 3, 0, 0}, {6, 4, 0, 3}}},

        // A one-column subscript puts "lim" one column left of it: 1 + 1/2 - 1 = 0.
        {"limit of a one-column subscript", "a" + limit("x"), 4,
         {{1, 0, 0, -1}, {2, 1, 2, -1}, {3, 2, 2, -1}, {4, 2, 0, 3}}},

        // Radicand of a fraction: ascent 1 and depth 1 on the sign and 0xFB as -(1+1); width 3
        // on the 0xFD as -(3+1). The fraction starts after the sign's column.
        {"radical over a fraction", "x" + root(frac("1", "2")), 12,
         {{1, 1, 0, -2}, {2, 1, 0, -2}, {3, 2, 0, -1}, {5, 3, -1, -1}, {9, 3, 1, -1},
          {11, 5, 0, -4}, {12, 6, 0, 3}}},

        // A radical inside a radicand adds a row to the outer one's ascent.
        {"radical inside a radical", root(root("x")), 7,
         {{0, 0, 0, -2}, {1, 0, 0, -1}, {2, 1, 0, -1}, {4, 2, 0, -1}, {5, 3, 0, -2},
          {6, 4, 0, -4}, {7, 5, 0, 3}}},

        // A bracket around the two-row matrix spans rows -1 to 1.
        {"bracket around a matrix", "(" + matrix({{"a"}, {"b"}}) + ")", 7,
         {{0, 0, 0, -931}, {1, 0, -1, -1}, {6, 2, 0, -931}, {7, 3, 0, 3}}},

        // "(" and "[" close at whichever of ")" and "]" comes first; "{" only at "}".
        {"mixed brackets", "[a)" + std::string("{b]"), 6,
         {{0, 0, 0, -1}, {2, 2, 0, -1}, {3, 3, 0, 0}, {5, 5, 0, 0}, {6, 6, 0, 3}}},

        {"break classes at top level", "a+b c" + code(MT_LINE_BREAK) + "d", 7,
         {{0, 0, 0, 0}, {1, 1, 0, 1}, {3, 3, 0, 2}, {5, 5, 0, 3}, {6, 6, 0, 0}, {7, 7, 0, 3}}},

        {"break classes inside a structure", "x" + sup("a+b c"), 8,
         {{3, 2, -1, -1}, {5, 4, -1, -1}}},

        // Zero-width codes take no column; the protected region's closing mark sits on its
        // last column.
        {"zero-width codes", code(MT_RED) + "a" + code(MT_RED) + code(MT_PAUSE) +
                                 code(MT_PROTECT_OPEN) + "b" + code(MT_PROTECT_CLOSE) + "c",
         8,
         {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 1, 0, 0}, {3, 1, 0, -1}, {4, 1, 0, 0}, {5, 1, 0, 0},
          {6, 1, 0, 0}, {7, 2, 0, 0}}},

        // Placement cell: column (60 + 36) / 25 = 3, row 60 / 25 = 2, attribute -(40/25) - 1;
        // the opening 0x7F carries minus the distance to its partner; nothing moves the pen.
        {"graphic", "a" + graphic("50,36,40,60;") + "b", 16,
         {{0, 0, 0, 0}, {1, 1, 0, -13}, {2, 3, 2, -2}, {3, 1, 0, -1}, {14, 1, 0, -1},
          {15, 1, 0, 0}, {16, 2, 0, 3}}},

        // With fewer than four numbers the missing ones count as 0.
        {"graphic with a short header", graphic("50,36;"), 8, {{0, 0, 0, -7}, {1, 1, 0, -1}}},
    };
    return cases;
}

TEST(Layout, PlacesEveryStructureAsTheRulesSay) {
    MathTextContext context;
    for (const LayoutCase& c : layout_cases()) {
        SCOPED_TRACE(c.name);
        context.clear_cells();
        int row = 0;
        int column = 0;
        EXPECT_EQ(layout_math_text(context, row, column, c.text), c.end);
        expect_cells(context.cells, c.cells);
        // The position written back is the terminating cell's.
        EXPECT_EQ(row, context.cells[c.end].row);
        EXPECT_EQ(column, context.cells[c.end].column);
    }
}

// Only a fraction that is a whole exponent, of plain glyphs, is drawn in the small font, and
// only in normal mode: graph labels are small throughout and keep the full-size layout.
TEST(Layout, MarksTheCellsOfAFractionSetSmall) {
    const struct {
        std::string text;
        DrawMode mode;
        bool small;
    } cases[] = {
        {"64" + sup(frac("2", "3")), DrawMode::normal, true},
        {"(a+1)" + sup(frac("12", "5")), DrawMode::normal, true},
        {frac("2", "3"), DrawMode::normal, false},
        {"2" + sup(frac("1", "2") + "x"), DrawMode::normal, false},
        {"e" + sup(frac(root("x"), "2")), DrawMode::normal, false},
        {"x" + sub(frac("1", "2")), DrawMode::normal, false},
        {"64" + sup(frac("2", "3")), DrawMode::small, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MathTextContext context;
        context.mode = c.mode;
        int row = 0, column = 0;
        layout_math_text(context, row, column, c.text);
        const std::size_t fraction = c.text.find(static_cast<char>(MT_FRACTION));
        for (std::size_t i = 0; i < c.text.size(); ++i) {
            const bool in_fraction = i >= fraction && i < c.text.rfind(static_cast<char>(MT_BOX_CLOSE)) + 1;
            EXPECT_EQ(context.cells[i].small, c.small && in_fraction) << "cell " << i;
        }
    }
}

TEST(Layout, StartsAtTheGivenPositionAndLeavesColoursAlone) {
    MathTextContext context;
    for (auto& cell : context.cells) cell.colour = 3;
    int row = 4;
    int column = 7;
    const std::string text = "x" + sup("2");
    EXPECT_EQ(layout_math_text(context, row, column, text), 4);
    expect_cells(context.cells, {{0, 7, 4, 0}, {2, 8, 3, -1}, {4, 9, 4, 3}});
    EXPECT_EQ(row, 4);
    EXPECT_EQ(column, 9);
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(context.cells[i].colour, 3);
}

TEST(Layout, InsideModeMarksEveryCodeAsInside) {
    MathTextContext context;
    int row = 0;
    int column = 0;
    EXPECT_EQ(layout_math_text(context, row, column, "a b+(c)", -1), 7);
    expect_cells(context.cells, {{0, 0, 0, -1}, {1, 1, 0, -1}, {3, 3, 0, -1}, {7, 7, 0, 3}});
}

// Stretched-bracket attributes decode as the renderer reads them.
TEST(Layout, ExtentCodesDecodeToTopAndBottom) {
    struct Extent {
        int top, bottom, above, below;
    };
    for (const Extent e : {Extent{0, 0, 0, 0}, Extent{-1, 1, 1, 1}, Extent{-2, 2, 2, 2},
                           Extent{-3, 0, 3, 0}, Extent{0, 4, 0, 4}, Extent{-29, 35, 29, 35},
                           Extent{-40, 50, 29, 35}}) {
        SCOPED_TRACE(std::to_string(e.top) + "," + std::to_string(e.bottom));
        const int code = encode_extent(e.top, e.bottom);
        EXPECT_EQ(extent_above(code), e.above);
        EXPECT_EQ(extent_below(code), e.below);
    }
}

}  // namespace
}  // namespace qx::mathtext
