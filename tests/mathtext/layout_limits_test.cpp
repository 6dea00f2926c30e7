// What layout does with texts that break its rules: structures without partners, a graphic
// without its end, and texts longer than the cells they are laid out into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "math_text_builder.h"
#include "platform/errors.h"

namespace qx::mathtext {
namespace {

using namespace qx::mathtext::testing;

struct UnmatchedCase {
    const char* name;
    std::string text;
    int end;  // where the layout stops: that cell gets the end position and attribute 3
    int column;
};

TEST(LayoutLimits, UnmatchedOpenersStopTheLayoutOrAreGlyphs) {
    const std::vector<UnmatchedCase> cases = {
        {"round bracket is a glyph", "(ab", 3, 3},
        {"brace closed by a square bracket is a glyph", "{a]", 3, 3},
        {"superscript in the middle", "ab" + code(MT_SUP) + "cd", 2, 2},
        {"subscript", "a" + code(MT_SUB) + "1", 1, 1},
        {"fraction without a denominator", "a" + code(MT_FRACTION) + code(MT_BOX_OPEN) + "1" +
                                                code(MT_BOX_CLOSE), 1, 1},
        {"radical without a radicand", "a" + code(MT_RADICAL) + "b", 1, 1},
        {"radicand without its end", code(MT_RADICAL) + code(MT_RADICAND_OPEN) + "b", 0, 0},
        {"matrix without its end", "a" + code(MT_MATRIX_OPEN) + "b", 1, 1},
        {"limit without its end", "a" + code(MT_LIMIT_OPEN) + "x", 1, 1},
        {"integral whose matrix has no end", code(MT_INTEGRAL) + code(MT_MATRIX_OPEN) + "x", 0, 0},
        // Inside a structure the stop ends the whole text: the superscript stops at column 1
        // of the numerator, whose row is -1.
        {"superscript inside a numerator", "a" + frac("b" + code(MT_SUP), "c") + "d", 4, 3},
    };
    MathTextContext context;
    for (const UnmatchedCase& c : cases) {
        SCOPED_TRACE(c.name);
        context.clear_cells();
        int row = 0;
        int column = 0;
        EXPECT_EQ(layout_math_text(context, row, column, c.text), c.end);
        EXPECT_EQ(context.cells[c.end].attribute, attr_forced);
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(context.cells[c.end].column, c.column);
        // The rest of the text has no cells.
        for (std::size_t i = static_cast<std::size_t>(c.end) + 1; i < c.text.size(); ++i)
            EXPECT_EQ(context.cells[i].attribute, 0) << i;
    }
}

// Matrices layout cannot draw are laid out as their contents in a row (their 0x81 and 0x82 as
// zero-width codes), and the text after them follows: nothing is hidden.
TEST(LayoutLimits, UndrawableMatricesShowTheirContentsAndTheRest) {
    const struct {
        const char* name;
        std::string text;
        int plain;  // the 0x81 laid out as plain codes
    } cases[] = {
        {"eleven rows", "a" + matrix({{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"7"}, {"8"}, {"9"},
                                      {"10"}, {"11"}}) + "z", 1},
        {"eleven columns", "a" + matrix({{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}}) + "z", 1},
        {"a matrix in a cell", "a" + matrix({{"1", matrix({{"2"}, {"3"}})}, {"4", "5"}}) + "z", 1},
        {"a double integral", "a" + code(MT_INTEGRAL) + matrix({{code(MT_INTEGRAL) + matrix({{"f dx"}}) + " dy"}}) + "z", 2},
        {"an integral in a matrix", "a" + matrix({{"1", integral("1", "x dx", "0")}}) + "z", 1},
        {"ten rows draw as a matrix", "a" + matrix({{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"7"}, {"8"}, {"9"}, {"10"}}) + "z", -1},
    };
    MathTextContext context;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        context.clear_cells();
        int row = 0;
        int column = 0;
        const int end = static_cast<int>(c.text.size());
        ASSERT_EQ(layout_math_text(context, row, column, c.text), end);
        EXPECT_EQ(context.first_plain_matrix, c.plain);
        EXPECT_EQ(context.cells[static_cast<std::size_t>(end)].attribute, attr_forced);
        // The last code, after the matrix, has a place right of the first.
        EXPECT_GT(context.cells[static_cast<std::size_t>(end - 1)].column, context.cells[0].column);
    }
}

TEST(LayoutLimits, StopInsideAStructureKeepsItsRow) {
    MathTextContext context;
    int row = 0;
    int column = 0;
    EXPECT_EQ(layout_math_text(context, row, column, "a" + frac("b" + code(MT_SUP), "c")), 4);
    EXPECT_EQ(row, -1);
}

TEST(LayoutLimits, GraphicWithoutItsEndIsFatal) {
    MathTextContext context;
    int row = 0;
    int column = 0;
    for (const std::string& text : {"a" + code(MT_GRAPHICS) + "10,10,0,0;A,1,1,1;",
                                    // Inside a structure the graphic must end before it does.
                                    "x" + sup(code(MT_GRAPHICS) + "1,1,1,1;") + code(MT_GRAPHICS)}) {
        try {
            layout_math_text(context, row, column, text);
            ADD_FAILURE() << "no fatal error";
        } catch (const FatalError& error) {
            EXPECT_EQ(error.message(), "Missing #127 at end of graphics.");
        }
    }
}

// An empty graphic (0x7F right after 0x7F) inside a bracket or under an integral: measuring
// the contents jumps over the graphic and must go on past it, whatever its cells held before.
TEST(LayoutLimits, EmptyGraphicInsideAStretchedStructureEnds) {
    const std::string empty = code(MT_GRAPHICS) + code(MT_GRAPHICS);
    for (const std::string& text : {"(" + empty + ")", "(a" + empty + "b)",
                                    code(MT_INTEGRAL) + matrix({{"1"}, {"x" + empty}, {"0"}})}) {
        SCOPED_TRACE(text);
        MathTextContext context;
        for (LayoutCell& cell : context.cells) cell = LayoutCell{5, 5, 5, 5};
        int row = 0;
        int column = 0;
        layout_math_text(context, row, column, text);
        const std::size_t close = text.find(empty) + 1;
        EXPECT_EQ(context.cells[close].attribute, attr_inside);
    }
}

TEST(LayoutLimits, LongTextsStopAtTheLastCell) {
    MathTextContext context;
    int row = 0;
    int column = 0;
    // Longer than the buffer: laid out as if the text ended at its last cell.
    const std::string long_text(1500, 'a');
    EXPECT_EQ(layout_math_text(context, row, column, long_text), layout_buffer_cells - 1);
    expect_cells(context.cells, {{998, 998, 0, 0}, {999, 999, 0, 3}});
    EXPECT_EQ(column, 999);

    // A smaller set of cells (a window that zeroes only part of the buffer) bounds the text
    // too, and nothing past it is touched.
    std::vector<LayoutCell> cells(50, LayoutCell{7, 7, 7, 7});
    row = column = 0;
    EXPECT_EQ(layout_math_text(context, row, column, long_text, std::span(cells).first(40)), 39);
    expect_cells(cells, {{39, 39, 0, 3}, {40, 7, 7, 7}, {49, 7, 7, 7}});

    // A structure cut by the limit has no partner, and stops the layout where it starts.
    const std::string cut = std::string(35, 'a') + frac("1", "2");
    row = column = 0;
    EXPECT_EQ(layout_math_text(context, row, column, cut, std::span(cells).first(40)), 35);
    EXPECT_EQ(cells[40].attribute, 7);

    // Lines of the cut text cover only the laid-out cells.
    EXPECT_EQ(break_lines(cut, std::span(cells).first(40), 1, 1, 1, 20, 35, context.lines), 2);
    EXPECT_EQ(context.lines[1].first, 20);
    EXPECT_EQ(cells[35].attribute, attr_forced);
    EXPECT_EQ(cells[35].row, 3);
}

// Deeply nested texts: exponents after brackets measure the brackets' contents, which hold
// the next exponent after a bracket, so a naive measurement takes exponential time.
TEST(LayoutLimits, DeepNestingStaysFastAndInBounds) {
    MathTextContext context;
    std::string towers = "x";
    while (towers.size() + 5 <= max_text_codes) towers = "(" + towers + ")" + sup("a");
    int row = 0;
    int column = 0;
    const int end = layout_math_text(context, row, column, towers);
    EXPECT_EQ(end, static_cast<int>(towers.size()));
    EXPECT_EQ(row, 0);

    std::string fractions = "1";
    while (fractions.size() + 8 <= max_text_codes) fractions = frac(fractions, "2");
    row = column = 0;
    EXPECT_EQ(layout_math_text(context, row, column, fractions), static_cast<int>(fractions.size()));
    EXPECT_EQ(break_lines(fractions, context.cells, 1, 1, 1, 40, static_cast<int>(fractions.size()),
                          context.lines), 1);

    std::string scripts = "x";
    while (scripts.size() + 3 <= max_text_codes) scripts = "x" + sup(scripts);
    row = column = 0;
    EXPECT_EQ(layout_math_text(context, row, column, scripts), static_cast<int>(scripts.size()));
}

}  // namespace
}  // namespace qx::mathtext
