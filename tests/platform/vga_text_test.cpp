// Text in the registered fonts and the character-cell screen of both modes.
#include <gtest/gtest.h>

#include "platform/font_file.h"
#include "platform/platform.h"
#include "platform/text_font.h"
#include "platform/vga.h"
#include "scratch_folder.h"

namespace qx::platform {
namespace {

using testing::ScratchFolder;

// A font of 3x2 glyphs in which "A" is the pattern  X.X / .X.  and every other glyph is empty.
BitmapFont tiny_font(const std::string& name) {
    BitmapFont font{name, 3, 2, std::vector<std::uint8_t>(256 * 2, 0)};
    font.rows['A' * 2] = 0b1010'0000;
    font.rows['A' * 2 + 1] = 0b0100'0000;
    return font;
}

class VgaFontTest : public ::testing::Test {
protected:
    VgaFontTest() : vga(events) {
        vga.set_video_mode(18);
        const auto bytes = encode_font_file({tiny_font("n2"), tiny_font("n1")});
        vga.register_fonts(folder.write("tutorial.fon", std::string(bytes.begin(), bytes.end())));
        vga.select_font("n2");
        vga.set_color(7);
        vga.draw_rectangle(Vga::kFilled, 0, 0, 639, 479);
    }

    ScratchFolder folder;
    EventLog events{""};
    Vga vga;
};

TEST_F(VgaFontTest, GlyphsDrawTheirSetPixelsAtThePositionAndAdvance) {
    vga.set_color(5);
    vga.move_to(10, 20);
    vga.draw_font_text("AA");
    vga.draw_font_text("A");  // continues where the text ended
    for (const int left : {10, 13, 16}) {
        EXPECT_EQ(vga.get_pixel(left, 20), 5);
        EXPECT_EQ(vga.get_pixel(left + 1, 20), 7);  // unset pixels are untouched
        EXPECT_EQ(vga.get_pixel(left + 2, 20), 5);
        EXPECT_EQ(vga.get_pixel(left + 1, 21), 5);
    }
    EXPECT_EQ(vga.get_pixel(19, 20), 7);
}

TEST_F(VgaFontTest, GlyphsAreClippedAndAndedWithTheScreen) {
    vga.set_viewport(100, 100, 101, 200);  // cuts the glyph's third column
    vga.set_write_mode(Vga::kWriteAnd);
    vga.set_color(12);
    vga.move_to(0, 0);
    vga.draw_font_text("A");
    vga.set_viewport(0, 0, 639, 479);
    EXPECT_EQ(vga.get_pixel(100, 100), 7 & 12);
    EXPECT_EQ(vga.get_pixel(101, 101), 7 & 12);
    EXPECT_EQ(vga.get_pixel(102, 100), 7);
}

TEST_F(VgaFontTest, UnknownFontNameKeepsTheSelection) {
    vga.select_font("n7");
    vga.set_color(1);
    vga.move_to(0, 0);
    vga.draw_font_text("A");
    EXPECT_EQ(vga.get_pixel(0, 0), 1);
}

// Compares one character cell of a snapshot with the character generator's glyph.
::testing::AssertionResult cell_shows(const ScreenImage& image, int row, int column, char code,
                                      int foreground, int background) {
    const TextGlyph& glyph = text_mode_font()[static_cast<unsigned char>(code)];
    for (int gy = 0; gy < 16; ++gy) {
        for (int gx = 0; gx < 8; ++gx) {
            const int x = (column - 1) * 8 + gx;
            const int y = (row - 1) * 16 + gy;
            const int expected = (glyph[static_cast<std::size_t>(gy)] >> (7 - gx)) & 1 ? foreground
                                                                                       : background;
            const int actual = image[static_cast<std::size_t>(y * kScreenWidth + x)];
            if (actual != expected) {
                return ::testing::AssertionFailure()
                       << "cell " << row << "," << column << " pixel " << gx << "," << gy << " is "
                       << actual << ", not " << expected;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

class VgaCellTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::string log_path = folder.file("events.log");
    EventLog events{log_path};
    Vga vga{events};
};

TEST_F(VgaCellTest, TextModeWrapsScrollsAndLogsWhereEachOutputStarted) {
    EXPECT_EQ(vga.video_mode(), -1);
    vga.set_text_color(14);
    vga.set_background_color(1);
    vga.clear_screen(0);
    vga.set_text_position(2, 79);
    vga.output_text("ab");  // fills row 2 and wraps
    vga.set_background_color(2);
    vga.output_text("c\nd");
    vga.set_text_position(25, 80);
    vga.set_background_color(4);
    vga.output_text("xy");  // wraps past the last row: the screen scrolls up one row
    const ScreenImage image = vga.snapshot();
    EXPECT_TRUE(cell_shows(image, 1, 79, 'a', 14, 1));
    EXPECT_TRUE(cell_shows(image, 1, 80, 'b', 14, 1));
    EXPECT_TRUE(cell_shows(image, 2, 1, 'c', 14, 2));
    EXPECT_TRUE(cell_shows(image, 3, 1, 'd', 14, 2));
    EXPECT_TRUE(cell_shows(image, 24, 80, 'x', 14, 4));
    EXPECT_TRUE(cell_shows(image, 25, 1, 'y', 14, 4));
    EXPECT_TRUE(cell_shows(image, 25, 2, ' ', 14, 4));  // the new bottom row
    // The 80 pixel rows under the 25 text rows are black.
    for (std::size_t i = 400 * kScreenWidth; i < image.size(); ++i) ASSERT_EQ(image[i], 0);
    EXPECT_EQ(ScratchFolder::read(log_path), "text 2 79 ab\ntext 3 1 c\\x0Ad\ntext 25 80 xy\n");
}

TEST_F(VgaCellTest, GraphicsModeDrawsCellsIntoThePixels) {
    vga.set_video_mode(18);
    vga.set_background_color(7);
    vga.set_text_color(0);
    vga.clear_screen(0);
    EXPECT_EQ(vga.get_pixel(639, 479), 7);
    vga.set_text_position(30, 3);  // mode 18 has 30 rows
    vga.output_text("Q");
    vga.set_viewport(300, 300, 310, 310);  // the cells ignore the viewport
    vga.set_text_position(1, 1);
    vga.output_text("R");
    const ScreenImage image = vga.snapshot();
    EXPECT_TRUE(cell_shows(image, 30, 3, 'Q', 0, 7));
    EXPECT_TRUE(cell_shows(image, 1, 1, 'R', 0, 7));
    vga.set_video_mode(-1);
    EXPECT_EQ(vga.video_mode(), -1);
    EXPECT_EQ(vga.set_video_mode(13), 0);
}

}  // namespace
}  // namespace qx::platform
