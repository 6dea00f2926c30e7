// The text screen's character ROM: code page 437 glyphs, with box-drawing characters that
// reach the cell edges so that frames drawn from them join.
#include <gtest/gtest.h>

#include "platform/text_font.h"

namespace qx::platform {
namespace {

bool blank(const TextGlyph& glyph) {
    for (std::uint8_t row : glyph) {
        if (row) return false;
    }
    return true;
}

TEST(TextFontTest, ShowsCodePage437) {
    const auto& font = text_mode_font();
    for (int code = 0x21; code <= 0x7E; ++code) EXPECT_FALSE(blank(font[code])) << code;
    EXPECT_TRUE(blank(font[0x00]));
    EXPECT_TRUE(blank(font[0x20]));
    EXPECT_TRUE(blank(font[0xFF]));
    for (std::uint8_t row : font[0xDB]) EXPECT_EQ(row, 0xFF);  // full block

    // A horizontal line reaches both side edges, a vertical one the top and the bottom, and
    // the corners of a double frame meet both.
    auto row_full = [&](int code) {
        for (std::uint8_t row : font[code]) {
            if (row == 0xFF) return true;
        }
        return false;
    };
    auto reaches_top_and_bottom = [&](int code) { return font[code][0] && font[code][15]; };
    for (int horizontal : {0xC4, 0xCD, 0xC5}) EXPECT_TRUE(row_full(horizontal)) << horizontal;
    for (int vertical : {0xB3, 0xBA, 0xC5, 0xCE}) {
        EXPECT_TRUE(reaches_top_and_bottom(vertical)) << vertical;
    }
    EXPECT_TRUE(font[0xC9][15] && !font[0xC9][0]);  // top-left corner: down, not up
    EXPECT_TRUE(font[0xBC][0] && !font[0xBC][15]);  // bottom-right corner: up, not down
}

}  // namespace
}  // namespace qx::platform
