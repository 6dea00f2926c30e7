// Line breaking: where lines end, where their cells move, and the line records, beside and
// after graphics. Each text is laid out from row 0, column 0 first, as drawing does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "math_text_builder.h"

namespace qx::mathtext {
namespace {

using namespace qx::mathtext::testing;

struct Margins {
    int top_row;
    int first_column;
    int left_margin;
    int right_limit;
};

struct BreakCase {
    const char* name;
    std::string text;
    Margins margins;
    std::vector<LineRecord> lines;  // ascent, descent, graphic depth, first index
    std::vector<CellAt> cells;      // positions after breaking
};

int lay_out_and_break(MathTextContext& context, const std::string& text, const Margins& m) {
    context.clear_cells();
    int row = 0;
    int column = 0;
    const int count = layout_math_text(context, row, column, text);
    return break_lines(text, context.cells, m.top_row, m.first_column, m.left_margin, m.right_limit,
                       count, context.lines);
}

// "10,100,100,0;": H = 100 and Y = 0, so the graphic covers rows 0 to 4 below the top of its
// line; X = 100, so text beside it ends before column 100/25 - 1 = 3.
const std::string tall_graphic = graphic("10,100,100,0;");

const std::vector<BreakCase>& break_cases() {
    static const std::vector<BreakCase> cases = {
        // The scan stops at the space on column 5 (5 is not below 6 - 1); the line ends at
        // that space, and the next line is shifted to the margin: 1 - 6 = -5.
        {"at a space", "ab cd ef", {1, 1, 1, 6},
         {{0, 0, 0, 0}, {0, 0, 0, 6}},
         {{0, 1, 1, 0}, {5, 6, 1, 2}, {6, 1, 3, 0}, {7, 2, 3, 0}, {8, 3, 3, 3}}},

        {"at an operator", "a+b+c", {0, 0, 0, 4},
         {{0, 0, 0, 0}, {0, 0, 0, 4}},
         {{3, 3, 0, 1}, {4, 0, 2, 0}, {5, 1, 2, 3}}},

        // Neither: the line ends at the first cell at the limit.
        {"with neither space nor operator", "abcdefgh", {0, 0, 0, 4},
         {{0, 0, 0, 0}, {0, 0, 0, 5}},
         {{4, 4, 0, 0}, {5, 0, 2, 0}, {8, 3, 2, 3}}},

        // The scan stops at the numerator's 0xDD on column 3. Nothing before it may end a
        // line, so the line runs to the first top-level code from there, "b". The fraction's
        // rows -1..1 give ascent 1 and descent 1: baseline 1 + 1 = 2, next line top
        // 2 + 1 + 2 = 5.
        {"after a structure that crosses the limit", "a" + frac("1", "2") + "bcd", {1, 0, 0, 3},
         {{1, 1, 0, 0}, {0, 0, 0, 10}},
         {{0, 0, 2, 0}, {2, 1, 1, -1}, {7, 2, 3, -1}, {9, 4, 2, 0}, {10, 0, 5, 0},
          {12, 2, 5, 3}}},

        // The right limit is not beyond the first column: the first line starts two rows lower
        // at the left margin.
        {"no room on the first line", "ab", {1, 10, 2, 10},
         {{0, 0, 0, 0}},
         {{0, 2, 3, 0}, {1, 3, 3, 0}, {2, 4, 3, 3}}},

        // The line starting with the limit is shifted by 2 - 4 (its 0x83 cell) plus 4 - 3 (the
        // 0x83 cell's column less the subscript's), so "n" starts at the margin, column 2. That
        // line ends at the first top-level code at or past the limit, "a".
        {"a limit starts a line", "ab " + limit("n" + code(MT_ARROW_RIGHT) + "100") + "a",
         {1, 0, 2, 6},
         {{0, 0, 0, 0}, {0, 2, 0, 3}, {0, 0, 0, 11}},
         {{2, 2, 1, 2}, {3, 3, 3, -1}, {4, 2, 5, -1}, {8, 6, 5, -1}, {10, 7, 3, 0},
          {11, 2, 7, 3}}},

        // The nested radical's overline lies one row above its cells.
        {"radical raises the line", root(root("x")), {1, 0, 0, 40},
         {{1, 0, 0, 0}},
         {{0, 0, 2, -2}, {4, 2, 2, -1}, {7, 5, 2, 3}}},

        // The graphic begins on the first line at its top, so text beside it ends before
        // column 3 on rows 1, 3 and 5; the line at row 7 lies below its bottom (row 5) and
        // uses the full width again. The graphic's cells keep their placement.
        {"beside and after a graphic", "a" + tall_graphic + "b c d e f ghijklm", {1, 0, 0, 10},
         {{0, 0, 4, 0}, {0, 0, 0, 18}, {0, 0, 0, 22}, {0, 0, 0, 26}},
         {{0, 0, 1, 0}, {1, 1, 1, -14}, {2, 4, 0, -5}, {15, 1, 1, -1}, {16, 1, 1, 0},
          {17, 2, 1, 2}, {18, 0, 3, 0}, {21, 3, 3, 2}, {22, 0, 5, 0}, {24, 2, 5, 0},
          {26, 0, 7, 0}, {32, 6, 7, 0}, {33, 7, 7, 3}}},

        // A page code ends the graphic: the text after it is not narrowed.
        {"page code after a graphic", "a" + tall_graphic + "b" + code(MT_PAGE) + "ccccccc",
         {1, 0, 0, 10},
         {{0, 0, 4, 0}, {0, 0, 0, 18}},
         {{17, 2, 1, 3}, {18, 0, 3, 0}, {24, 6, 3, 0}, {25, 7, 3, 3}}},

        {"forced breaks and the text's end", "ab" + code(MT_LINE_BREAK), {1, 1, 1, 40},
         {{0, 0, 0, 0}, {0, 0, 0, 3}},
         {{2, 3, 1, 3}, {3, 1, 3, 3}}},
    };
    return cases;
}

TEST(LineBreaking, CutsAndMovesLines) {
    MathTextContext context;
    for (const BreakCase& c : break_cases()) {
        SCOPED_TRACE(c.name);
        const int count = lay_out_and_break(context, c.text, c.margins);
        ASSERT_EQ(count, static_cast<int>(c.lines.size()));
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE("line " + std::to_string(i));
            EXPECT_EQ(context.lines[i].ascent, c.lines[i].ascent);
            EXPECT_EQ(context.lines[i].descent, c.lines[i].descent);
            EXPECT_EQ(context.lines[i].graphic_depth, c.lines[i].graphic_depth);
            EXPECT_EQ(context.lines[i].first, c.lines[i].first);
        }
        EXPECT_EQ(context.lines[count].first, line_table_end);
        expect_cells(context.cells, c.cells);
    }
}

TEST(LineBreaking, TextOfOnlyTheEnd) {
    MathTextContext context;
    int row = 2;
    int column = 5;
    EXPECT_EQ(layout_math_text(context, row, column, ""), 0);
    expect_cells(context.cells, {{0, 5, 2, 3}});
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 5);
    EXPECT_EQ(lay_out_and_break(context, std::string(1, '\0'), {1, 1, 1, 40}), 1);
    EXPECT_EQ(context.lines[0].first, 0);
    EXPECT_EQ(context.lines[1].first, line_table_end);
    expect_cells(context.cells, {{0, 1, 1, 3}});
}

TEST(LineBreaking, EveryCodeAForcedBreakFillsTheTable) {
    MathTextContext context;
    const std::string breaks(max_text_codes, static_cast<char>(MT_LINE_BREAK));
    EXPECT_EQ(lay_out_and_break(context, breaks, {1, 1, 1, 40}), max_text_codes + 1);
    EXPECT_EQ(context.lines[max_text_codes].first, max_text_codes);
    EXPECT_EQ(context.lines[max_text_codes + 1].first, line_table_end);
}

}  // namespace
}  // namespace qx::mathtext
