// Random texts: nested structures of every kind with stray codes among them. Whatever a course
// or a student supplies, layout and line breaking stay inside their buffers, a missing graphic
// end is the only failure, and the lines cover the laid-out cells in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "math_text_builder.h"
#include "platform/errors.h"

namespace qx::mathtext {
namespace {

using namespace qx::mathtext::testing;

// Codes that appear on their own, unmatched or out of place.
const std::string stray = std::string("([{)]}/&") + code(MT_CELL_SEP) + code(MT_PAGE) +
                          code(MT_LINE_BREAK) + code(MT_BRACE_OPEN) + code(MT_BRACE_CLOSE) +
                          code(MT_FRACTION) + code(MT_SUP) + code(MT_SUB) + code(MT_RADICAL) +
                          code(MT_GRAPHICS) + code(MT_MATRIX_OPEN) + code(MT_MATRIX_CLOSE) +
                          code(MT_LIMIT_OPEN) + code(MT_LIMIT_CLOSE) + code(MT_PROTECT_CLOSE) +
                          code(MT_INTEGRAL) + code(MT_BOX_OPEN) + code(MT_BOX_CLOSE) +
                          code(MT_RADICAND_OPEN) + code(MT_RADICAND_CLOSE);

class RandomText {
public:
    explicit RandomText(std::uint32_t seed) : state_(seed) {}

    std::string expression(int depth) {
        std::string text;
        const int pieces = 1 + static_cast<int>(next(3));
        for (int i = 0; i < pieces; ++i) text += piece(depth);
        return text;
    }

private:
    std::uint32_t next(std::uint32_t bound) {
        state_ = state_ * 214013u + 2531011u;
        return ((state_ >> 16) & 0x7FFF) % bound;
    }

    std::string piece(int depth) {
        const int deeper = depth + 1;
        const bool leaf = depth > 2;
        switch (leaf ? next(3) : next(16)) {
        case 0: return "ab";
        case 1: return " x+1 ";
        case 2: return next(30) == 0 ? code(static_cast<Code>(stray[next(static_cast<std::uint32_t>(stray.size()))])) : "=";
        case 3: return frac(expression(deeper), expression(deeper));
        case 4: return "x" + sup(expression(deeper));
        case 5: return "a" + sub(expression(deeper));
        case 6: return root(expression(deeper));
        case 7: return "(" + expression(deeper) + ")" + sup("2");
        case 8: return matrix({{expression(deeper), "1"}, {"2", expression(deeper)}});
        case 9: return integral(expression(deeper), expression(deeper) + "dx", "0");
        case 10: return limit("x" + code(MT_ARROW_RIGHT) + expression(deeper)) + "f";
        case 11: return code(MT_BRACE_OPEN) + matrix({{"x=1"}, {"y=2"}}) + code(MT_BRACE_CLOSE);
        case 12: return code(MT_RED) + expression(deeper) + code(MT_RED);
        case 13: return graphic(std::to_string(next(200)) + "," + std::to_string(next(200)) + "," +
                                std::to_string(next(400)) + "," + std::to_string(next(100)) + ";");
        case 14: return code(MT_LINE_BREAK);
        default: return code(MT_PAGE);
        }
    }

    std::uint32_t state_;
};

TEST(LayoutRandom, AnyTextStaysInBounds) {
    constexpr int rounds = 2000;
    RandomText random(2);
    MathTextContext context;
    int fatal = 0;
    int complete = 0;
    for (int round = 0; round < rounds; ++round) {
        const std::string text = random.expression(0);
        SCOPED_TRACE(round);
        context.clear_cells();
        int row = 0;
        int column = 0;
        int end = 0;
        try {
            end = layout_math_text(context, row, column, text);
        } catch (const FatalError& error) {
            EXPECT_EQ(error.message(), "Missing #127 at end of graphics.");
            ++fatal;
            continue;
        }
        const int length = std::min<int>(static_cast<int>(text.size()), max_text_codes);
        ASSERT_GE(end, 0);
        ASSERT_LE(end, length);
        if (end == length) ++complete;
        EXPECT_EQ(context.cells[end].attribute, attr_forced);
        const int lines = break_lines(text, context.cells, 1, 1, 1, 30, end, context.lines);
        ASSERT_GE(lines, 1);
        ASSERT_LT(lines, line_table_entries);
        EXPECT_EQ(context.lines[0].first, 0);
        for (int l = 1; l < lines; ++l) EXPECT_GT(context.lines[l].first, context.lines[l - 1].first);
        EXPECT_LE(context.lines[lines - 1].first, end);
        EXPECT_EQ(context.lines[lines].first, line_table_end);
    }
    // Both outcomes occur, and most texts are laid out to their end.
    EXPECT_GT(fatal, 0);
    EXPECT_GT(complete, rounds / 2);
}

}  // namespace
}  // namespace qx::mathtext
