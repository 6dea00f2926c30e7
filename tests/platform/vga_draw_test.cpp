// Pixel checks of the drawing primitives on the in-memory screen.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/platform.h"
#include "platform/vga.h"

namespace qx::platform {
namespace {

constexpr FillMask kCheckerboard = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

class VgaDrawTest : public ::testing::Test {
protected:
    VgaDrawTest() : vga(events) { vga.set_video_mode(18); }

    // Screen pixels of one colour, as (x, y) pairs.
    std::set<std::pair<int, int>> pixels_of(int color) const {
        std::set<std::pair<int, int>> found;
        const ScreenImage image = vga.snapshot();
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                if (image[static_cast<std::size_t>(y * kScreenWidth + x)] == color) found.insert({x, y});
            }
        }
        return found;
    }

    void fill(int color, int x1, int y1, int x2, int y2) {
        vga.set_fill_mask(std::nullopt);
        vga.set_color(color);
        vga.draw_rectangle(Vga::kFilled, x1, y1, x2, y2);
    }

    EventLog events{""};
    Vga vga;
};

TEST_F(VgaDrawTest, LinesTakeOnePixelPerStepAndContinueFromTheirEnd) {
    vga.set_color(4);
    vga.move_to(0, 0);
    vga.line_to(4, 2);
    vga.line_to(4, 5);  // continues from (4, 2)
    const std::set<std::pair<int, int>> expected = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2},
                                                    {4, 3}, {4, 4}, {4, 5}};
    EXPECT_EQ(pixels_of(4), expected);
}

TEST_F(VgaDrawTest, LineFarOffTheScreenDrawsOnlyItsVisiblePart) {
    vga.set_color(2);
    vga.move_to(-2'000'000'000, 100);
    vga.line_to(2'000'000'000, 100);
    vga.move_to(320, -2'000'000'000);
    vga.line_to(320, 2'000'000'000);
    EXPECT_EQ(pixels_of(2).size(), static_cast<std::size_t>(kScreenWidth + kScreenHeight - 1));
}

TEST_F(VgaDrawTest, RectangleCornersAreInclusiveInEitherOrder) {
    vga.set_color(1);
    vga.draw_rectangle(Vga::kOutline, 20, 15, 10, 10);
    EXPECT_EQ(vga.get_pixel(10, 10), 1);
    EXPECT_EQ(vga.get_pixel(20, 15), 1);
    EXPECT_EQ(vga.get_pixel(20, 12), 1);
    EXPECT_EQ(vga.get_pixel(15, 12), 0);  // outline only
    EXPECT_EQ(vga.get_pixel(21, 15), 0);
    EXPECT_EQ(pixels_of(1).size(), 2u * 11 + 2u * 4);

    fill(3, 30, 30, 32, 31);
    EXPECT_EQ(pixels_of(3).size(), 6u);
}

// Set bits of the mask paint the colour; clear bits leave what was there, so a window frame
// becomes a checkerboard of the frame colour over the window's background.
TEST_F(VgaDrawTest, FillMaskPaintsSetBitsAlignedToTheScreen) {
    fill(7, 0, 0, 15, 3);
    vga.set_viewport(3, 1, 639, 479);  // the pattern must not follow the origin
    vga.set_fill_mask(kCheckerboard);
    vga.set_color(9);
    vga.draw_rectangle(Vga::kFilled, 0, 0, 12, 2);
    vga.set_viewport(0, 0, 639, 479);
    for (int y = 0; y <= 3; ++y) {
        for (int x = 0; x <= 15; ++x) {
            const bool painted = x >= 3 && y >= 1 && (x + y) % 2 == 0;
            EXPECT_EQ(vga.get_pixel(x, y), painted ? 9 : 7) << x << "," << y;
        }
    }
}

TEST_F(VgaDrawTest, FilledEllipseIsInscribedAndSymmetric) {
    struct Box {
        int x1, y1, x2, y2;
    };
    for (const Box box : {Box{10, 10, 30, 20}, Box{50, 50, 53, 60}, Box{100, 100, 100, 104}}) {
        SCOPED_TRACE(::testing::Message() << box.x1 << "," << box.y1 << "-" << box.x2 << "," << box.y2);
        fill(0, 0, 0, 639, 479);
        vga.set_color(5);
        vga.draw_ellipse(Vga::kFilled, box.x1, box.y1, box.x2, box.y2);
        const int cx = (box.x1 + box.x2) / 2;
        const int cy = (box.y1 + box.y2) / 2;
        // It touches the middle of every side of its box and nothing outside it.
        EXPECT_EQ(vga.get_pixel(box.x1, cy), 5);
        EXPECT_EQ(vga.get_pixel(box.x2, cy), 5);
        EXPECT_EQ(vga.get_pixel(cx, box.y1), 5);
        EXPECT_EQ(vga.get_pixel(cx, box.y2), 5);
        if (box.x1 != box.x2) {
            EXPECT_EQ(vga.get_pixel(box.x1, box.y1), 0);
        }
        for (const auto& [x, y] : pixels_of(5)) {
            EXPECT_TRUE(x >= box.x1 && x <= box.x2 && y >= box.y1 && y <= box.y2);
            EXPECT_EQ(vga.get_pixel(box.x1 + box.x2 - x, y), 5);
            EXPECT_EQ(vga.get_pixel(x, box.y1 + box.y2 - y), 5);
        }
    }
}

// Filling the inside of an outline must stay inside it: the outline has no gaps, and the fill
// does not slip through the diagonal steps of a curve.
TEST_F(VgaDrawTest, FloodFillStaysInsideAnEllipseOutline) {
    vga.set_color(4);
    vga.draw_ellipse(Vga::kOutline, 100, 100, 300, 160);
    vga.set_color(2);
    vga.flood_fill(200, 130, 4);
    EXPECT_EQ(vga.get_pixel(200, 130), 2);
    EXPECT_EQ(vga.get_pixel(101, 130), 2);
    for (const auto& [x, y] : pixels_of(2)) {
        ASSERT_TRUE(x > 100 && x < 300 && y > 100 && y < 160) << x << "," << y;
    }
    EXPECT_EQ(vga.get_pixel(100, 100), 0);
}

TEST_F(VgaDrawTest, FloodFillCrossesOtherColoursButNotTheBoundary) {
    vga.set_color(15);
    vga.draw_rectangle(Vga::kOutline, 10, 10, 40, 40);
    fill(6, 20, 20, 25, 25);  // an island of another colour inside
    vga.set_color(15);
    vga.move_to(10, 40);  // a diagonal wall splitting the square
    vga.line_to(40, 10);
    vga.set_color(3);
    vga.flood_fill(12, 12, 15);
    EXPECT_EQ(vga.get_pixel(12, 12), 3);
    EXPECT_EQ(vga.get_pixel(22, 22), 3);  // the island is part of the region
    EXPECT_EQ(vga.get_pixel(38, 38), 0);  // beyond the diagonal
    EXPECT_EQ(vga.get_pixel(5, 5), 0);

    const auto before = vga.snapshot();
    vga.flood_fill(10, 10, 15);  // starting on the boundary fills nothing
    EXPECT_EQ(vga.snapshot(), before);
}

TEST_F(VgaDrawTest, FloodFillKeepsToTheClipRegionAndUsesTheMask) {
    vga.set_clip_region(0, 0, 99, 49);
    vga.set_fill_mask(kCheckerboard);
    vga.set_color(12);
    vga.flood_fill(10, 10, 15);
    EXPECT_EQ(pixels_of(12).size(), 100u * 50 / 2);
    EXPECT_EQ(vga.get_pixel(0, 0), 12);
    EXPECT_EQ(vga.get_pixel(1, 0), 0);
    EXPECT_EQ(vga.get_pixel(100, 0), 0);
}

TEST_F(VgaDrawTest, ViewportMovesTheOriginAndClips) {
    vga.set_viewport(100, 50, 199, 99);
    vga.set_color(10);
    vga.set_pixel(0, 0);
    EXPECT_EQ(vga.get_pixel(0, 0), 10);
    vga.set_color(11);
    vga.draw_rectangle(Vga::kFilled, -1000, -1000, 1000, 1000);
    vga.set_viewport(0, 0, 639, 479);
    EXPECT_EQ(pixels_of(11).size(), 100u * 50);
    EXPECT_EQ(vga.get_pixel(100, 50), 11);
    EXPECT_EQ(vga.get_pixel(199, 99), 11);
    EXPECT_EQ(vga.get_pixel(200, 99), 0);
    EXPECT_EQ(vga.get_pixel(-1, 0), -1);

    // A clip region clips in screen coordinates and keeps the origin.
    vga.set_viewport(10, 10, 639, 479);
    vga.set_clip_region(0, 0, 14, 14);
    vga.set_color(13);
    vga.draw_rectangle(Vga::kFilled, 0, 0, 100, 100);
    vga.set_viewport(0, 0, 639, 479);
    EXPECT_EQ(pixels_of(13).size(), 25u);
    EXPECT_EQ(vga.get_pixel(10, 10), 13);
}

TEST_F(VgaDrawTest, AndWriteModeCombinesLinesAndOutlinesWithTheScreen) {
    fill(3, 0, 0, 20, 20);
    vga.set_write_mode(Vga::kWriteAnd);
    vga.set_color(6);
    vga.move_to(0, 5);
    vga.line_to(20, 5);
    vga.draw_rectangle(Vga::kOutline, 0, 10, 20, 15);
    EXPECT_EQ(vga.get_pixel(7, 5), 3 & 6);
    EXPECT_EQ(vga.get_pixel(0, 12), 3 & 6);
    // Fills always replace, so a window can be cleared in AND mode.
    vga.draw_rectangle(Vga::kFilled, 0, 0, 3, 3);
    EXPECT_EQ(vga.get_pixel(1, 1), 6);
}

TEST_F(VgaDrawTest, SavedImageRestoresTheRectangleElsewhere) {
    for (int i = 0; i < 16; ++i) fill(i, 10 + i, 20, 10 + i, 24 + i % 3);
    std::vector<std::uint8_t> image;
    vga.get_image(10, 20, 26, 26, image);  // 17 pixels wide: an odd width packs a half byte
    EXPECT_EQ(image.size(), vga.image_size(10, 20, 26, 26));
    vga.put_image(300, 200, image, Vga::kPutCopy);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 17; ++x) {
            EXPECT_EQ(vga.get_pixel(300 + x, 200 + y), vga.get_pixel(10 + x, 20 + y)) << x << "," << y;
        }
    }
    // In a viewport both take viewport coordinates, and putting clips to the screen.
    vga.set_viewport(10, 20, 639, 479);
    std::vector<std::uint8_t> again;
    vga.get_image(0, 0, 16, 6, again);
    EXPECT_EQ(again, image);
    vga.put_image(620, 450, image, Vga::kPutCopy);
    vga.set_viewport(0, 0, 639, 479);
    EXPECT_EQ(vga.get_pixel(639, 470), vga.get_pixel(19, 20));

    // A buffer too short for the size it records draws nothing.
    const auto before = vga.snapshot();
    image.resize(image.size() - 1);
    vga.put_image(0, 100, image, Vga::kPutCopy);
    vga.put_image(0, 100, {}, Vga::kPutCopy);
    EXPECT_EQ(vga.snapshot(), before);
}

// The largest window the system saves (the math help window with its frame) fits in 64 KB.
TEST_F(VgaDrawTest, WindowBackgroundsStayBelow64KB) {
    EXPECT_LT(vga.image_size(192, 162, 631, 437), 65536u);
    EXPECT_LT(vga.image_size(96, 92, 551, 307), 65536u);
}

}  // namespace
}  // namespace qx::platform
