// Width, ascent and depth of math text and the measurement of matrices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "math_text_builder.h"

namespace qx::mathtext {
namespace {

using namespace qx::mathtext::testing;

struct MeasureCase {
    const char* name;
    std::string text;
    int width;
    int ascent;  // not stacked, not in a radicand
    int depth;   // not stacked
};

TEST(Measure, WholeTexts) {
    const std::string dx = "x" + code(MT_DIFFERENTIAL) + "x";
    const std::vector<MeasureCase> cases = {
        {"plain", "ab c", 4, 0, 0},
        {"superscript", "x" + sup("2"), 2, 1, 0},
        {"exponent of an exponent", "e" + sup("x" + sup("2")), 3, 2, 0},
        // A fraction that is the whole exponent is set small: the columns of its wider part,
        // its numerator on the exponent's row. Anything more in the exponent keeps it full size.
        {"small fraction in an exponent", "64" + sup(frac("12", "5")), 4, 1, 0},
        {"full-size fraction beside an exponent's sign", "2" + sup("-" + frac("1", "2")), 5, 2, 0},
        {"full-size fraction of a power in an exponent", "e" + sup(frac("x" + sup("2"), "2")), 5, 3, 0},
        {"subscript", "x" + sub("1"), 2, 0, 1},
        // Ascent: the numerator's stacked ascent + 1; depth: 1 + the denominator's ascent and
        // stacked depth.
        {"fraction", frac("1", "x+1"), 5, 1, 1},
        // Depth 1 + the inner fraction's ascent 1 + its stacked depth 1: its denominator
        // stands on row 3.
        {"fraction over a fraction", frac("1", frac("1", "2")), 5, 1, 3},
        // The exponent clears the bracket's contents: 0 + 1 + the fraction's ascent 1.
        {"exponent after a bracketed fraction", "(" + frac("1", "2") + ")" + sup("2"), 6, 2, 1},
        {"radical", root("x"), 3, 0, 0},
        {"radical inside a radical", root(root("x")), 5, 1, 0},
        // The depth has no rule for radicals: the radicand's own codes reach down.
        {"radical over a fraction", root(frac("1", "2")), 5, 1, 1},
        {"two-row matrix", matrix({{"a"}, {"b"}}), 2, 1, 1},
        // Matrix ascent and depth 2, plus the row of the integral sign; width 1 + 4.
        {"definite integral", integral("1", dx, "0"), 5, 3, 3},
        {"limit", limit("x" + code(MT_ARROW_RIGHT) + "0") + "f", 4, 0, 2},
        {"graphic takes no room", "a" + graphic("10,10,0,0;") + "b", 2, 0, 0},
        {"structure without partner", "ab" + code(MT_SUP) + "c", 0, 0, 0},
        {"unmatched bracket is a glyph", "(ab", 3, 0, 0},
    };
    MathTextContext context;
    for (const MeasureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int last = static_cast<int>(c.text.size()) - 1;
        EXPECT_EQ(text_width(context, c.text, 0, last), c.width);
        EXPECT_EQ(text_ascent(context, c.text, 0, last, false, false), c.ascent);
        EXPECT_EQ(text_depth(context, c.text, 0, last + 1, false), c.depth);
    }
}

TEST(Measure, StackedAndInRadicand) {
    MathTextContext context;
    const std::string f = frac("1", "2");
    const int last = static_cast<int>(f.size()) - 1;
    // Stacked: the numerator's ascent + 2 + the denominator's ascent.
    EXPECT_EQ(text_ascent(context, f, 0, last, true, false), 2);
    // Stacked depth adds the numerator's stacked ascent: 1 + 0 + 0 + 0.
    EXPECT_EQ(text_depth(context, f, 0, last + 1, true), 1);
    const std::string s = "x" + sub(frac("1", "2"));
    const int s_last = static_cast<int>(s.size()) - 1;
    // A subscript counts only when stacked: its depth 1 + stacked ascent 2 + 1.
    EXPECT_EQ(text_ascent(context, s, 0, s_last, false, false), 0);
    EXPECT_EQ(text_ascent(context, s, 0, s_last, true, false), 4);
    // A radical inside a radicand rises one row more.
    EXPECT_EQ(text_ascent(context, root("x"), 0, 3, false, true), 1);
}

TEST(Measure, RangeEnds) {
    MathTextContext context;
    const std::string text = "abc" + frac("1", "2");
    // text_width and text_ascent include the code at `to`; text_depth stops before it.
    EXPECT_EQ(text_width(context, text, 0, 1), 2);
    EXPECT_EQ(text_width(context, text, 1, 1), 1);
    EXPECT_EQ(text_depth(context, text, 3, 3, false), 0);
    EXPECT_EQ(text_depth(context, text, 3, 11, false), 1);
    // A range that cuts a structure holds it without its partner.
    EXPECT_EQ(text_width(context, text, 0, 6), 0);
    EXPECT_EQ(text_width(context, text, 5, 2), 0);
}

TEST(Measure, MatrixMeasurementIsKeptUntilDiscarded) {
    MathTextContext context;
    const std::string text = code(MT_BRACE_OPEN) + matrix({{"1", "22"}, {frac("a", "b"), "4"}}) +
                             code(MT_BRACE_CLOSE);
    const MatrixMeasure* m = measure_matrix(context, text, 1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->rows, 2);
    EXPECT_EQ(m->columns, 2);
    EXPECT_EQ(m->column_width[0], 3);
    EXPECT_EQ(m->column_width[1], 2);
    EXPECT_EQ(m->cell_width[1][0], 3);
    EXPECT_EQ(m->row_ascent[1], 1);
    EXPECT_EQ(m->row_depth[1], 1);
    // H = (0 + 0 + 2) + (1 + 1 + 2) - 2 = 4.
    EXPECT_EQ(m->total_width, 7);
    EXPECT_EQ(m->depth, 2);
    EXPECT_EQ(m->ascent, 2);
    EXPECT_TRUE(m->left_aligned);
    EXPECT_EQ(measure_matrix(context, text, 1), m);
    const int close = m->close;
    discard_matrix_measure(context);
    EXPECT_EQ(context.matrix_cache.find(text, 1, close), nullptr);
}

TEST(Measure, RefusesMatricesOutsideTheFormat) {
    MathTextContext context;
    const std::string eleven_rows =
        matrix({{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"7"}, {"8"}, {"9"}, {"10"}, {"11"}});
    const std::string ten_rows =
        matrix({{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"7"}, {"8"}, {"9"}, {"10"}});
    const std::string eleven_columns = matrix({{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}});
    const std::string nested = matrix({{"a", matrix({{"b"}})}});
    EXPECT_NE(measure_matrix(context, ten_rows, 0), nullptr);
    EXPECT_EQ(measure_matrix(context, eleven_rows, 0), nullptr);
    EXPECT_EQ(measure_matrix(context, eleven_columns, 0), nullptr);
    EXPECT_EQ(measure_matrix(context, nested, 0), nullptr);
    EXPECT_EQ(measure_matrix(context, code(MT_MATRIX_OPEN) + "a", 0), nullptr);
}

}  // namespace
}  // namespace qx::mathtext
