// The committed font file: the two fonts, which codes have glyphs, where ordinary glyphs sit in
// the cell, and that the pieces of tall signs join when stacked as the renderer stacks them.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <stdexcept>

#include "platform/font_file.h"

namespace qx::platform {
namespace {

class TutorialFontTest : public ::testing::Test {
protected:
    static const std::vector<BitmapFont>& fonts() {
        static const std::vector<BitmapFont> read =
            read_font_file(QX_SOURCE_DIR "/fonts/tutorial.fon");
        return read;
    }
    static const BitmapFont& font(const std::string& name) {
        for (const BitmapFont& f : fonts()) {
            if (f.name == name) return f;
        }
        throw std::runtime_error("no font " + name);
    }
    static const BitmapFont& n2() { return font("n2"); }
    static const BitmapFont& n1() { return font("n1"); }
};

bool blank(const BitmapFont& font, int code) {
    for (int y = 0; y < font.height; ++y) {
        if (font.rows[static_cast<std::size_t>(code * font.height + y)]) return false;
    }
    return true;
}

bool row_has_ink(const BitmapFont& font, int code, int y) {
    return font.rows[static_cast<std::size_t>(code * font.height + y)] != 0;
}

// The codes the math text shows as glyphs, and the drawing-only pieces and marks.
std::set<int> glyph_codes() {
    std::set<int> codes = {0x01, 0x1C, 0x8B, 0xA0, 0xA2, 0xA3, 0xA4, 0xC2, 0xC3, 0xD2, 0xD3,
                           0xF3, 0xF4, 0xFF};
    for (int c = 0x10; c <= 0x19; ++c) codes.insert(c);
    for (int c = 0x21; c <= 0x7E; ++c) codes.insert(c);
    for (int c = 0xB0; c <= 0xBB; ++c) codes.insert(c);
    for (int c = 0xE1; c <= 0xF1; ++c) codes.insert(c);
    return codes;
}

TEST_F(TutorialFontTest, HoldsTheNormalAndTheSmallFont) {
    ASSERT_EQ(fonts().size(), 2u);
    EXPECT_EQ(n2().width, 8);
    EXPECT_EQ(n2().height, 18);
    EXPECT_LT(n1().width, n2().width);
    EXPECT_LT(n1().height, n2().height);
    for (const BitmapFont& f : fonts()) {
        ASSERT_EQ(f.rows.size(), static_cast<std::size_t>(256 * f.height)) << f.name;
        // Pixels right of the glyph width would never be drawn.
        const unsigned outside = 0xFFu >> f.width;
        for (std::uint8_t row : f.rows) ASSERT_EQ(row & outside, 0u) << f.name;
    }
}

// Every glyph code has a glyph and every other code is blank; the renderer draws the structure
// codes 0x09, 0x0D, 0x1E and 0x1F as ordinary glyphs and relies on them showing nothing.
TEST_F(TutorialFontTest, GlyphCodesHaveGlyphsAndAllOthersAreBlank) {
    const std::set<int> codes = glyph_codes();
    for (const BitmapFont* f : {&n2(), &n1()}) {
        for (int code = 0; code < 256; ++code) {
            EXPECT_EQ(blank(*f, code), codes.count(code) == 0)
                << f->name << " code 0x" << std::hex << code;
        }
    }
    for (int structure : {0x09, 0x0D, 0x1E, 0x1F}) EXPECT_TRUE(blank(n2(), structure));
}

TEST_F(TutorialFontTest, SymbolCodesShowGlyphsOfTheirOwn) {
    // The alternate digits differ from the digits and from each other, and each displaced
    // ASCII character's plain code shows something else than the symbol on its ASCII code.
    std::set<std::vector<std::uint8_t>> digit_shapes;
    auto shape = [](const BitmapFont& f, int code) {
        return std::vector<std::uint8_t>(f.rows.begin() + code * f.height,
                                         f.rows.begin() + (code + 1) * f.height);
    };
    for (int digit = 0; digit < 10; ++digit) {
        digit_shapes.insert(shape(n2(), '0' + digit));
        digit_shapes.insert(shape(n2(), 0x10 + digit));
    }
    EXPECT_EQ(digit_shapes.size(), 20u);
    const std::pair<int, int> plain_and_symbol[] = {
        {0xE9, '&'}, {0xEA, '`'}, {0xEB, '~'}, {0xEC, '\\'}, {0xF1, '_'}, {0xFF, '!'}};
    for (const auto& [plain, symbol] : plain_and_symbol) {
        EXPECT_NE(shape(n2(), plain), shape(n2(), symbol)) << std::hex << plain;
    }
}

// Letters and digits keep clear of row 1, where the radical's overline is drawn over them, and
// of row 17; the minus sign lies on the math axis next to the fraction bar of row 8.
TEST_F(TutorialFontTest, OrdinaryGlyphsSitBetweenOverlineAndCellBottom) {
    for (int code = 0x21; code <= 0x7E; ++code) {
        if (!std::isalnum(code)) continue;
        EXPECT_FALSE(row_has_ink(n2(), code, 0) || row_has_ink(n2(), code, 1)) << char(code);
        EXPECT_FALSE(row_has_ink(n2(), code, 17)) << char(code);
    }
    std::vector<int> minus_rows;
    for (int y = 0; y < 18; ++y) {
        if (row_has_ink(n2(), '-', y)) minus_rows.push_back(y);
    }
    ASSERT_EQ(minus_rows.size(), 1u);
    EXPECT_GE(minus_rows[0], 8);
    EXPECT_LE(minus_rows[0], 9);
}

// Draws a tall sign into a strip one glyph wide as the renderer does: the top piece on row t,
// "|" on each row strictly between, the bottom piece on row b, the middle piece on the middle
// row; rows are `step` pixels apart and drawing only sets pixels.
std::vector<std::uint8_t> stack(const BitmapFont& f, int step, int top, int bottom, int middle,
                                int rows) {
    std::vector<std::uint8_t> strip(static_cast<std::size_t>(step * (rows - 1) + f.height), 0);
    auto draw = [&](int code, int row) {
        for (int y = 0; y < f.height; ++y) {
            strip[static_cast<std::size_t>(row * step + y)] |=
                f.rows[static_cast<std::size_t>(code * f.height + y)];
        }
    };
    draw(bottom, rows - 1);
    for (int row = 1; row < rows - 1; ++row) draw(0x7C, row);
    if (middle) draw(middle, rows / 2);
    draw(top, 0);
    return strip;
}

// The column of a glyph's stroke: the one column set on every row of the glyph.
int full_column(const BitmapFont& f, int code) {
    for (int x = 0; x < f.width; ++x) {
        bool full = true;
        for (int y = 0; y < f.height; ++y) full = full && f.pixel(code, x, y);
        if (full) return x;
    }
    return -1;
}

TEST_F(TutorialFontTest, StackedPiecesJoinWithoutGaps) {
    struct Sign {
        const char* name;
        int top, bottom, middle;
    };
    const Sign signs[] = {{"(", 0xB1, 0xB0, 0},    {")", 0xB3, 0xB2, 0},
                          {"[", 0xB5, 0xB4, 0},    {"]", 0xB7, 0xB6, 0},
                          {"{", 0xB1, 0xB0, 0xB8}, {"}", 0xB3, 0xB2, 0xB9},
                          {"integral", 0xC2, 0xC3, 0}, {"bar", 0x7C, 0x7C, 0}};
    // The small font stacks on rows of 4 pixels, the normal font on rows of 9.
    const std::pair<const BitmapFont*, int> fonts[] = {{&n2(), 9}, {&n1(), 4}};
    for (const auto& [f, step] : fonts) {
        const int column = full_column(*f, 0x7C);
        ASSERT_GE(column, 0) << f->name << ": \"|\" must fill its cell's height";
        const unsigned bit = 0x80u >> column;
        for (const Sign& sign : signs) {
            for (int rows = 2; rows <= 5; ++rows) {
                if (sign.middle && rows < 3) continue;
                const auto strip = stack(*f, step, sign.top, sign.bottom, sign.middle, rows);
                // From the first pixel of the stroke to the last, no row of its column is empty.
                std::size_t first = 0, last = strip.size();
                while (first < strip.size() && !(strip[first] & bit)) ++first;
                while (last > first && !(strip[last - 1] & bit)) --last;
                ASSERT_LT(first, last) << f->name << " " << sign.name;
                for (std::size_t y = first; y < last; ++y) {
                    EXPECT_TRUE(strip[y] & bit) << f->name << " " << sign.name << " " << rows
                                                << " rows: gap at pixel row " << y;
                }
                // The stroke spans the stack, apart from the curve or hook at either end.
                const std::size_t end = static_cast<std::size_t>(f->height / 3);
                EXPECT_LE(first, end) << f->name << " " << sign.name;
                EXPECT_GE(last + end, strip.size()) << f->name << " " << sign.name;
            }
        }
    }
}

// A tall radical is its stem on the rows above and the sign on the bottom row; the stem must
// meet the sign's rising stroke, which ends in the top right corner on the overline's row (1),
// and neither may poke out above the overline.
TEST_F(TutorialFontTest, RadicalStemMeetsTheSignBelowTheOverline) {
    const BitmapFont& f = n2();
    const int right = f.width - 1;
    for (int y = 1; y < f.height; ++y) EXPECT_TRUE(f.pixel(0xA0, right, y)) << y;
    EXPECT_TRUE(f.pixel(0x40, right, 1));
    for (int x = 0; x < f.width; ++x) {
        EXPECT_FALSE(f.pixel(0xA0, x, 0));
        EXPECT_FALSE(f.pixel(0x40, x, 0));
    }
}

}  // namespace
}  // namespace qx::platform
