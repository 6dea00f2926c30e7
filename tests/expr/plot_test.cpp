// The plot command language drawn through the screen's renderer, checked on the pixels of a
// headless screen: axes and ticks, the world-to-pixel mapping, colour types, shapes, fills,
// graphs with their gaps and end markers, labels, and texts that stop early.
#include <gtest/gtest.h>

#include <string>

#include "expr/plot.h"
#include "shell/screen_fixture.h"

namespace qx::shell::testing {
namespace {

constexpr int kWhite = 15;
constexpr int kBlack = 0;
constexpr int kLightRed = 12;
constexpr int kGreen = 2;
constexpr int kLightBlue = 9;

// A test window whose inside starts at (16, 16).
constexpr graphics::WindowSpec kWide{16, 16, 624, 464, 15, 0, 1};

class PlotTest : public ::testing::Test {
protected:
    PlotTest() {
        window_ = fixture_.screen().windows().open_window(kWide, false);
        fixture_.screen().windows().select_window(*window_);
        fixture_.screen().text_context().clear_cells();
    }
    // Draws `before`, the graphic with plot text `plot`, then `after`, from row 1, column 1.
    void draw(const std::string& plot, const std::string& before = "",
              const std::string& after = "") {
        const std::string text = before + code(mathtext::MT_GRAPHICS) + plot +
                                 code(mathtext::MT_GRAPHICS) + after;
        int row = 1, column = 1;
        fixture_.renderer().draw_math_text(row, column, text, 1, 0);
        screen_ = fixture_.snapshot();
    }
    // The colour of window pixel (x, y).
    int at(int x, int y) const {
        return screen_[static_cast<std::size_t>((window_->y1 + y) * platform::kScreenWidth +
                                                window_->x1 + x)];
    }
    // A rectangle of window pixels as a screen area.
    Area area(int x1, int y1, int x2, int y2) const {
        return {window_->x1 + x1, window_->y1 + y1, window_->x1 + x2, window_->y1 + y2};
    }
    int others(int x1, int y1, int x2, int y2, int colour = kWhite) const {
        return count_other(screen_, area(x1, y1, x2, y2), colour);
    }
    int count(int x1, int y1, int x2, int y2, int colour) const {
        return count_colour(screen_, area(x1, y1, x2, y2), colour);
    }

    ScreenFixture fixture_;
    graphics::WindowHolder window_;
    platform::ScreenImage screen_;
};

// Box 100 by 75 at the window's corner: the axes cross at box (50, 40), pixel (16, 12).
TEST_F(PlotTest, AxesCrossAtTheOriginWithATickAtEveryWholeUnit) {
    draw("100,75,0,0;A,50,40,10;");
    // The x axis on row 12 across the box (columns 0..32), the y axis on column 16.
    EXPECT_EQ(count(0, 12, 32, 12, kBlack), 33);
    EXPECT_EQ(count(16, 0, 16, 27, kBlack), 28);
    // Ticks reach 5 box units above the x axis (row 10): 5 to the left, 5 to the right.
    EXPECT_EQ(count(0, 10, 15, 10, kBlack), 5);
    EXPECT_EQ(count(17, 10, 32, 10, kBlack), 5);
    // Ticks on the y axis reach 5 box units to its left (column 14): 4 below, 3 above.
    EXPECT_EQ(count(14, 13, 14, 27, kBlack), 4);
    EXPECT_EQ(count(14, 0, 14, 11, kBlack), 3);
    // Nothing outside the box.
    EXPECT_EQ(others(33, 0, 200, 60), 0);
    EXPECT_EQ(others(0, 28, 32, 60), 0);
}

TEST_F(PlotTest, AWorldPointBecomesABoxPointAndAPixel) {
    draw("100,75,0,0;I,50,40,10;L,1,1,1,1;");
    EXPECT_EQ(at(19, 9), kBlack);
    EXPECT_EQ(others(0, 0, 40, 40), 1);
}

// The header's Y counts from the top of the line that holds the graphic.
TEST_F(PlotTest, TheBoxMovesDownWithItsLine) {
    const std::string text = code(mathtext::MT_GRAPHICS) + "100,75,0,0;I,50,40,10;L,1,1,1,1;" +
                             code(mathtext::MT_GRAPHICS);
    int row = 4, column = 1;
    fixture_.renderer().draw_math_text(row, column, text, 1, 0);
    screen_ = fixture_.snapshot();
    // Three lines lower is 75 box units, 27 pixels.
    EXPECT_EQ(at(19, 9 + 27), kBlack);
    EXPECT_EQ(others(0, 0, 40, 100), 1);
}

TEST_F(PlotTest, ColourTypesChooseTheColourOfEveryLaterCommand) {
    struct Case {
        const char* colour;
        int expected;
    };
    const Case cases[] = {{"2", kLightRed}, {"3", kGreen}, {"4", kLightBlue}, {"5", 4},
                          {"1", kBlack},    {"0", kBlack}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        fixture_.screen().windows().clear_window(*window_);
        draw(std::string("100,75,0,0;I,50,40,10;B,") + c.colour + ";L,-2,1,2,1;L,-2,2,2,2;");
        // y = 1 is box 50, row 9; y = 2 box 60, row 5; x from -2..2 is columns 9..22.
        EXPECT_EQ(count(9, 9, 22, 9, c.expected), 14);
        EXPECT_EQ(count(9, 5, 22, 5, c.expected), 14);
        EXPECT_EQ(fixture_.vga().color(), kBlack);
    }
}

TEST_F(PlotTest, RectanglesEllipsesAndDashedLines) {
    draw("200,200,0,0;I,100,100,25;R,-2,-2,2,2;E,-1,-1,1,1;D,-3,-3,3,-3,2;");
    // The rectangle: box 50..150 each way, pixels 16..48 across and rows 18..54 down.
    EXPECT_EQ(count(16, 18, 48, 18, kBlack), 33);
    EXPECT_EQ(count(16, 54, 48, 54, kBlack), 33);
    EXPECT_EQ(count(16, 18, 16, 54, kBlack), 37);
    // The ellipse touches the middle of its box's sides: box 75..125, pixels 24..40, rows 27..45.
    EXPECT_EQ(at(32, 27), kBlack);
    EXPECT_EQ(at(24, 36), kBlack);
    EXPECT_EQ(at(32, 36), kWhite);
    // The dashed line at y = -3 (box 25, row 63): 5 parts of 30 box units, 3 drawn.
    int dashes = 0;
    for (int x = 0; x < 70; ++x) {
        if (at(x, 63) == kBlack && (x == 0 || at(x - 1, 63) != kBlack)) ++dashes;
    }
    EXPECT_EQ(dashes, 3);
    EXPECT_EQ(at(8, 63), kBlack);   // box 25: the first dash starts at the line's start
    EXPECT_EQ(at(20, 63), kWhite);  // box 62: the first gap
}

TEST_F(PlotTest, ShortDashesBecomeOneSolidLine) {
    draw("200,200,0,0;I,100,100,25;D,-1,0,1,0,40;");
    // 81 parts of less than one box unit: a solid line from box 75 to 125 (pixels 24..40).
    EXPECT_EQ(count(24, 36, 40, 36, kBlack), 17);
}

TEST_F(PlotTest, AFillIsAHalfToneUpToTheBlackBoundary) {
    draw("100,75,0,0;A,50,40,10;B,4;F,2,2;");
    // The upper right quadrant between the ticks is half light blue, half white.
    const int blue = count(20, 1, 31, 8, kLightBlue);
    const int white = count(20, 1, 31, 8, kWhite);
    EXPECT_EQ(blue, white);
    EXPECT_GT(blue, 0);
    // The other quadrants stay white.
    EXPECT_EQ(count(0, 14, 13, 27, kLightBlue), 0);
    EXPECT_EQ(count(0, 0, 13, 9, kLightBlue), 0);
}

// y = x / 2 across box units 0..100 through (50, 40): a line of slope 1/2 (x scale 10).
TEST_F(PlotTest, AFunctionGraphIsSampledAcrossItsRange) {
    draw("100,75,0,0;I,50,40,10;G,x/2,-5,5;");
    // At x = -4 (box 10, column 3) y = -2 (box 20, row 19); at x = 4 (box 90, column 28) y = 2.
    EXPECT_EQ(at(3, 19), kBlack);
    EXPECT_EQ(at(28, 5), kBlack);
    // Ends: x = -5 (box 0) and x = 5 (box 100).
    EXPECT_EQ(others(0, 20, 0, 21), 1);
    EXPECT_EQ(others(32, 3, 32, 4), 1);
}

TEST_F(PlotTest, AGraphLeavingTheBoxIsNotJoinedAcrossTheGap) {
    draw("100,100,0,0;I,50,50,20;G,1/x,-2.5,2.5;");
    // Both branches are drawn ...
    EXPECT_GT(others(0, 0, 14, 35), 0);
    EXPECT_GT(others(18, 0, 32, 35), 0);
    // ... and no stroke joins them where x passes 0 (box 46..56).
    EXPECT_EQ(others(15, 0, 17, 35), 0);
}

TEST_F(PlotTest, UndefinedValuesLeaveGaps) {
    draw("100,75,0,0;I,50,40,10;G,@\xfbx\xfd,-5,5;");
    // The root is drawn only right of the origin.
    EXPECT_EQ(others(0, 0, 15, 27), 0);
    EXPECT_GT(others(17, 0, 32, 27), 0);
}

TEST_F(PlotTest, AGraphRunningBackwardsDrawsOnlyItsMarkers) {
    draw("100,75,0,0;I,50,40,10;G,0,D2,O-2;");
    // A filled dot of 21 pixels at x = 2 (box 70, column 22, row 12) ...
    EXPECT_EQ(count(20, 10, 24, 14, kBlack), 21);
    EXPECT_EQ(at(22, 12), kBlack);
    // ... and an open circle at x = -2 (box 30, column 9) with a white middle.
    EXPECT_GT(count(7, 10, 11, 14, kBlack), 0);
    EXPECT_EQ(at(9, 12), kWhite);
    EXPECT_EQ(at(8, 12), kWhite);
    // No line between them.
    EXPECT_EQ(others(13, 0, 18, 27), 0);
}

TEST_F(PlotTest, AnOpenCircleClearsTheGraphThroughIt) {
    draw("100,75,0,0;I,50,40,10;G,0,-5,O0;");
    EXPECT_EQ(at(16, 12), kWhite);
    EXPECT_EQ(at(15, 12), kWhite);
    EXPECT_EQ(at(13, 12), kBlack);
}

TEST_F(PlotTest, AFormulaThatDoesNotParseDrawsNothing) {
    draw("100,75,0,0;I,50,40,10;G,x+*,D-2,D2;L,0,0,1,0;");
    // Only the line after it: box 50..60 on row 12, columns 16..19.
    EXPECT_EQ(others(0, 0, 40, 40), 4);
}

TEST_F(PlotTest, APolarGraphRunsByAngle) {
    draw("200,200,0,0;I,100,100,25;P,2,6.3,0;");
    // A circle of radius 2 (50 box units): through box (150, 100) and (100, 150).
    EXPECT_EQ(at(48, 36), kBlack);
    EXPECT_EQ(at(32, 18), kBlack);
    EXPECT_EQ(at(32, 36), kWhite);
}

TEST_F(PlotTest, StrokesAreCutAtTheBox) {
    draw("100,75,0,0;I,50,40,10;L,-50,1,50,1;L,1,-50,1,50;");
    EXPECT_EQ(count(0, 9, 32, 9, kBlack), 33);
    EXPECT_EQ(others(33, 0, 300, 60), 0);
    EXPECT_EQ(others(0, 28, 32, 100), 0);
}

// A box that reaches past the window is cut at the window's inside, so the frame stays.
TEST_F(PlotTest, ABoxReachingPastTheWindowKeepsItsFrame) {
    const platform::ScreenImage before = fixture_.snapshot();
    draw("2000,75,1800,0;I,0,40,10;L,0,0,1000,0;");
    const int y = window_->y1 + 12;
    EXPECT_EQ(count_colour(screen_, {window_->x1 + 576, y, window_->x2 - 1, y}, kBlack),
              window_->x2 - window_->x1 - 576);
    for (int x = window_->x2; x < platform::kScreenWidth; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * platform::kScreenWidth + x);
        EXPECT_EQ(screen_[i], before[i]) << x;
    }
}

// The hook can run without a screen: a surface with no label painter skips labels.
TEST(PlotCommands, RunWithoutALabelPainter) {
    platform::Settings settings;
    settings.headless = true;
    platform::Platform machine(settings);
    platform::Vga& vga = machine.vga();
    vga.set_video_mode(18);
    vga.set_color(15);
    vga.draw_rectangle(platform::Vga::kFilled, 0, 0, 639, 479);
    vga.set_color(0);
    expr::PlotSurface surface{&vga, [] { return expr::PlotWindow{}; }, nullptr};
    expr::FormulaContext formulas;
    expr::run_plot_commands(surface, formulas, "100,75,0,0;I,50,40,10;C,1,1,label;G,x,-1,1;", 1,
                            expr::kTextSamplingStep);
    const platform::ScreenImage screen = vga.snapshot();
    // y = x from box (40, 30) to (60, 50): pixels (12, 16) to (19, 9).
    EXPECT_EQ(screen[16 * platform::kScreenWidth + 12], kBlack);
    EXPECT_EQ(screen[9 * platform::kScreenWidth + 19], kBlack);
    const int drawn = count_other(screen, {0, 0, 639, 479}, kWhite);
    EXPECT_GE(drawn, 8);
    EXPECT_EQ(count_other(screen, {12, 9, 19, 16}, kWhite), drawn);
    // x keeps the last sampled value.
    EXPECT_EQ(formulas.variables['x' - 'a'], 1.0);
}

// Texts of plot characters in random order draw what they draw and never fail; the clip
// region is the window's inside afterwards.
TEST(PlotCommands, RandomTextsRunCleanly) {
    platform::Settings settings;
    settings.headless = true;
    platform::Platform machine(settings);
    platform::Vga& vga = machine.vga();
    vga.set_video_mode(18);
    expr::PlotSurface surface{&vga, [] { return expr::PlotWindow{8, 42, 632, 438, 15}; },
                              [](int, int, std::string_view, int) {}};
    expr::FormulaContext formulas;
    const std::string alphabet = "AIBLRDEFCGPOx0123456789.-+e,;,;,;/()";
    std::uint32_t state = 7;
    for (int round = 0; round < 400; ++round) {
        std::string text = "100,75,0,0;";
        const int length = static_cast<int>(state % 60);
        for (int i = 0; i < length; ++i) {
            state = state * 214013u + 2531011u;
            text += alphabet[(state >> 16) % alphabet.size()];
        }
        expr::run_plot_commands(surface, formulas, text, static_cast<int>(state % 5) - 1,
                                static_cast<int>(state % 7) - 2);
    }
    vga.set_color(3);
    vga.set_pixel(600, 460);  // below the window: clipped
    vga.set_pixel(600, 400);  // inside it
    EXPECT_NE(vga.get_pixel(600, 460), 3);
    EXPECT_EQ(vga.get_pixel(600, 400), 3);
}

TEST_F(PlotTest, ALabelIsSmallMathTextInTheCurrentColour) {
    draw("100,75,0,0;I,50,40,10;B,2;C,1,1,7;", "", "z");
    // The small glyph of "7" lies near pixel (19, 9), light red.
    EXPECT_GT(count(17, 0, 30, 12, kLightRed), 0);
    EXPECT_EQ(fixture_.screen().text_context().mode, mathtext::DrawMode::normal);
}

// The text around a graphic is drawn where it would be without the label.
TEST_F(PlotTest, ALabelKeepsTheLayoutOfTheTextAroundIt) {
    draw("300,75,200,0;I,50,40,10;B,3;C,1,1,ab;", "xy", "uv");
    const platform::ScreenImage with_label = screen_;
    fixture_.screen().windows().clear_window(*window_);
    fixture_.screen().text_context().clear_cells();
    draw("300,75,200,0;I,50,40,10;", "xy", "uv");
    // Left of the box (column 200 * 8 / 25 = 64) the screens agree.
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 64; ++x) {
            ASSERT_EQ(with_label[static_cast<std::size_t>((window_->y1 + y) * 640 + window_->x1 + x)],
                      at(x, y)) << x << "," << y;
        }
    }
}

TEST_F(PlotTest, ALabelWithoutItsEndStopsTheRunAndTheTextGoesOn) {
    draw("100,75,0,0;I,50,40,10;C,1,1,abL,0,0,1,0", "", "");
    EXPECT_EQ(others(0, 0, 32, 27), 0);
    // The clip region is the window's inside again: later drawing reaches past the box.
    fixture_.renderer().draw_cell(10, 20, 'W', 0);
    EXPECT_GT(count_other(fixture_.snapshot(), area(160, 72, 175, 99), kWhite), 0);
}

// "L,1,1;" reads x1 = 1; y1 and x2 find no ',' and are 0, and y2 is the "1" up to the ';'.
TEST_F(PlotTest, MissingNumbersReadAsZero) {
    draw("100,75,0,0;I,50,40,10;L,1,1;");
    // From box (60, 40) to (50, 50): pixel (19, 12) to (16, 9).
    EXPECT_EQ(at(19, 12), kBlack);
    EXPECT_EQ(at(16, 9), kBlack);
    EXPECT_EQ(others(0, 0, 300, 100), 4);
}

TEST_F(PlotTest, HugeNumbersAndStepsStayInsideTheBox) {
    draw("99999,99999,-99999,99999;I,1e300,-1e300,1e300;L,1e308,1e308,-1e308,-1e308;"
         "A,0,0,1e-300;G,x,-1e300,1e300;P,x,-1e300,1e300;D,0,0,1,1,99999999;");
    fixture_.screen().windows().clear_window(*window_);
    draw("100,75,0,0;I,50,40,0;G,x,-5,5;A,50,40,0;G,x,D1,O1;");
    // A scale of 0 puts every point on the origin; the axes have no ticks.
    EXPECT_EQ(others(33, 0, 300, 100), 0);
    EXPECT_EQ(others(0, 28, 32, 100), 0);
}

}  // namespace
}  // namespace qx::shell::testing
