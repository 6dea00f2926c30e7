// Drawing math text, checked on the pixels: the lines' extents, erasing a cell, colour types,
// the right limit, paging with its three answers, scrolling, the graphic hook and the
// editor's drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/screen_fixture.h"

namespace qx::shell::testing {
namespace {

using mathtext::PageChoice;

constexpr int kWhite = 15;
constexpr int kBlack = 0;

// A test window whose inside starts at (16, 16).
constexpr graphics::WindowSpec kWide{16, 16, 624, 464, 15, 0, 1};
// 90 pixels high: 9 rows are available for text.
constexpr graphics::WindowSpec kShort{16, 16, 216, 106, 15, 0, 1};

class RenderTest : public ::testing::Test {
protected:
    void open(const graphics::WindowSpec& shape) {
        window_ = fixture_.screen().windows().open_window(shape, false);
        fixture_.screen().windows().select_window(*window_);
        fixture_.screen().text_context().clear_cells();
    }
    // Screen area of the glyph box at (row, column) of the open window.
    Area cell_box(int row, int column) const {
        const int x = window_->x1 + 8 * column, y = window_->y1 + 9 * (row - 1);
        return {x, y, x + 7, y + 17};
    }
    // Screen area of one text row of the open window, across its width.
    Area row_band(int row) const {
        return {window_->x1, window_->y1 + 9 * (row - 1), window_->x2 - 1, window_->y1 + 9 * row - 1};
    }
    void draw(const std::string& text, int left_margin = 1, int right_limit = 0) {
        int row = 1, column = 1;
        fixture_.renderer().draw_math_text(row, column, text, left_margin, right_limit);
    }

    ScreenFixture fixture_;
    graphics::WindowHolder window_;
};

TEST_F(RenderTest, LinesSpanTheirCellsAsDrawn) {
    struct Case {
        const char* what;
        void (*draw)(mathtext::Renderer&);
        int y, x1, x2;  // window pixels of the one horizontal run
    };
    const Case cases[] = {
        {"overline", [](mathtext::Renderer& r) { r.draw_overline(3, 2, 4, 0); }, 19, 16, 44},
        {"fraction bar", [](mathtext::Renderer& r) { r.draw_fraction_bar(3, 2, 4, 0); }, 26, 13, 43},
        {"rule", [](mathtext::Renderer& r) { r.draw_rule(3, 2, 4); }, 26, 13, 35},
    };
    open(kWide);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture_.screen().windows().clear_window(*window_);
        c.draw(fixture_.renderer());
        const auto screen = fixture_.snapshot();
        const int y = window_->y1 + c.y, x1 = window_->x1 + c.x1, x2 = window_->x1 + c.x2;
        EXPECT_EQ(count_colour(screen, {x1, y, x2, y}, kBlack), x2 - x1 + 1);
        EXPECT_EQ(count_other(screen, {window_->x1, window_->y1, window_->x2 - 1, window_->y2 - 1}, kWhite),
                  x2 - x1 + 1);
    }
}

// Graph labels: cells of 6 by 4 pixels from the label origin, in the small font, which is
// left selected for no longer than the one glyph.
TEST_F(RenderTest, SmallModePlacesCellsFromTheLabelOrigin) {
    open(kWide);
    mathtext::Renderer& renderer = fixture_.renderer();
    renderer.draw_cell(1, 10, 'H', 0);
    const auto normal_h = count_colour(fixture_.snapshot(), cell_box(1, 10), kBlack);
    fixture_.screen().windows().clear_window(*window_);

    fixture_.screen().text_context().mode = mathtext::DrawMode::small;
    renderer.set_label_origin(100, 50);
    renderer.draw_cell(5, 3, 'H', 3);
    renderer.draw_fraction_bar(5, 3, 3, 0);
    fixture_.screen().text_context().mode = mathtext::DrawMode::normal;
    auto screen = fixture_.snapshot();
    const int x = window_->x1 + 6 * 3 + 100 + 1, y = window_->y1 + 4 * 5 + 50 - 10;
    const Area small_box{x, y, x + 5, y + 8};
    EXPECT_GT(count_colour(screen, small_box, 2), 0);
    const int bar_y = window_->y1 + 4 * 5 + 50 - 6;
    EXPECT_EQ(count_colour(screen, {x - 2, bar_y, x + 8, bar_y}, kBlack), 11);
    EXPECT_EQ(count_other(screen, {window_->x1, window_->y1, window_->x2 - 1, window_->y2 - 1}, kWhite),
              count_colour(screen, small_box, 2) + 11);

    renderer.draw_cell(1, 10, 'H', 0);
    EXPECT_EQ(count_colour(fixture_.snapshot(), cell_box(1, 10), kBlack), normal_h);
}

TEST_F(RenderTest, CodeTwoErasesOneCellToWhite) {
    open(kWide);
    fixture_.vga().set_color(kBlack);
    fixture_.vga().draw_rectangle(platform::Vga::kFilled, 0, 0, 100, 100);
    fixture_.renderer().draw_cell(2, 3, mathtext::MT_DRAW_ERASE, 0);
    const auto screen = fixture_.snapshot();
    const Area box = cell_box(2, 3);
    EXPECT_EQ(count_other(screen, box, kWhite), 0);
    EXPECT_EQ(count_other(screen, {box.x1 - 1, box.y1, box.x1 - 1, box.y2}, kBlack), 0);
    EXPECT_EQ(count_other(screen, {box.x1, box.y2 + 1, box.x2, box.y2 + 1}, kBlack), 0);
}

TEST_F(RenderTest, ColourCodesOpenAndCloseAndProtectedIsRed) {
    using mathtext::MT_PROTECT_CLOSE;
    using mathtext::MT_PROTECT_OPEN;
    using mathtext::MT_RED;
    open(kWide);
    draw(code(MT_RED) + "a" + code(MT_RED) + "b" + code(MT_RED) + "c" + code(MT_RED) + " " +
         code(MT_PROTECT_OPEN) + "p" + code(MT_PROTECT_CLOSE) + "q");
    const auto screen = fixture_.snapshot();
    struct Expect {
        int column;
        int colour;
    };
    for (const Expect e : {Expect{1, 12}, Expect{2, kBlack}, Expect{3, 12}, Expect{5, 4}, Expect{6, kBlack}}) {
        SCOPED_TRACE(e.column);
        const Area box = cell_box(1, e.column);
        EXPECT_GT(count_colour(screen, box, e.colour), 0);
        EXPECT_EQ(count_colour(screen, box, e.colour), count_other(screen, box, kWhite));
    }
}

// A bracketed two-row matrix cannot be broken, so it runs past a right limit of 4: the glyphs
// beyond column 4 are left out, the stretched closing bracket at column 9 is drawn.
TEST_F(RenderTest, RightLimitClipsGlyphsButNotStretchedBrackets) {
    using mathtext::MT_LINE_BREAK;
    using mathtext::MT_MATRIX_CLOSE;
    using mathtext::MT_MATRIX_OPEN;
    open(kWide);
    draw("[" + code(MT_MATRIX_OPEN) + "1234567" + code(MT_LINE_BREAK) + "1234567" +
             code(MT_MATRIX_CLOSE) + "]",
         1, 4);
    const auto screen = fixture_.snapshot();
    for (int column = 2; column <= 4; ++column) EXPECT_GT(count_other(screen, cell_box(2, column), kWhite), 0);
    for (int column = 5; column <= 8; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(count_other(screen, cell_box(2, column), kWhite), 0);
        EXPECT_EQ(count_other(screen, cell_box(4, column), kWhite), 0);
    }
    EXPECT_GT(count_other(screen, cell_box(2, 9), kWhite), 0);
    EXPECT_GT(count_other(screen, cell_box(4, 9), kWhite), 0);
}

// Twelve one-letter lines, A to L, on rows 1, 3, 5, ...: in a window of 9 rows the sixth line
// (row 11) is the first that would cross the bottom.
class PagingTest : public RenderTest {
protected:
    void SetUp() override {
        open(kShort);
        for (char letter = 'A'; letter <= 'L'; ++letter) {
            if (letter != 'A') text_ += code(mathtext::MT_LINE_BREAK);
            text_ += letter;
        }
        fixture_.renderer().set_paging(true);
        fixture_.renderer().set_page_prompt([this] {
            prompts_.push_back(fixture_.snapshot());
            const PageChoice choice = answers_.empty() ? PageChoice::stop : answers_.front();
            if (!answers_.empty()) answers_.erase(answers_.begin());
            return choice;
        });
    }
    // The screen with only the letter drawn at row 1 of the window.
    platform::ScreenImage letter_alone(char letter) {
        fixture_.screen().windows().clear_window(*window_);
        fixture_.renderer().draw_cell(1, 1, static_cast<mathtext::Code>(letter), 0);
        return fixture_.snapshot();
    }
    bool row_shows(const platform::ScreenImage& screen, int row, const platform::ScreenImage& alone) {
        const Area band = row_band(row), first = row_band(1);
        for (int y = 0; y < 9; ++y) {
            for (int x = band.x1; x <= band.x2; ++x) {
                const std::size_t at = static_cast<std::size_t>((band.y1 + y) * platform::kScreenWidth + x);
                const std::size_t ref = static_cast<std::size_t>((first.y1 + y) * platform::kScreenWidth + x);
                if (screen[at] != alone[ref]) return false;
            }
        }
        return true;
    }

    std::string text_;
    std::vector<PageChoice> answers_;
    std::vector<platform::ScreenImage> prompts_;
};

TEST_F(PagingTest, EndStopsBeforeTheFirstLineBelowTheWindow) {
    answers_ = {PageChoice::stop};
    draw(text_);
    ASSERT_EQ(prompts_.size(), 1u);
    const auto screen = fixture_.snapshot();
    EXPECT_EQ(screen, prompts_[0]);
    EXPECT_TRUE(row_shows(screen, 9, letter_alone('E')));
}

TEST_F(PagingTest, AnyOtherKeyScrollsByTenRows) {
    answers_ = {PageChoice::scroll_on, PageChoice::scroll_on};
    draw(text_);
    EXPECT_EQ(prompts_.size(), 2u);  // before "F" and before "K"
    const auto screen = fixture_.snapshot();
    const auto k_alone = letter_alone('K');
    const auto l_alone = letter_alone('L');
    EXPECT_TRUE(row_shows(screen, 1, k_alone));
    EXPECT_TRUE(row_shows(screen, 3, l_alone));
}

TEST_F(PagingTest, PgUpClearsAndDrawsAgainFromTheTop) {
    answers_ = {PageChoice::scroll_on, PageChoice::restart, PageChoice::stop};
    draw(text_);
    ASSERT_EQ(prompts_.size(), 3u);
    EXPECT_NE(prompts_[1], prompts_[0]);  // scrolled: "F" at the top
    EXPECT_EQ(prompts_[2], prompts_[0]);  // drawn again from "A" up to the same prompt
    EXPECT_EQ(fixture_.snapshot(), prompts_[0]);
}

TEST_F(PagingTest, WithoutPagingTheTextRunsOutOfTheWindow) {
    fixture_.renderer().set_paging(false);
    draw(text_);
    EXPECT_TRUE(prompts_.empty());
}

// A text read step by step: the screen at each wait for a key, and after the last.
class PauseTest : public PagingTest {
protected:
    void SetUp() override {
        PagingTest::SetUp();
        fixture_.renderer().set_pausing(true);
        fixture_.renderer().set_pause_wait([this] { waits_.push_back(fixture_.snapshot()); });
    }
    static std::string joined(std::initializer_list<std::string> parts) {
        std::string text;
        for (const std::string& part : parts) text += part;
        return text;
    }
    std::vector<platform::ScreenImage> waits_;
};

const std::string kPause = code(mathtext::MT_PAUSE);
const std::string kPage = code(mathtext::MT_PAGE);
const std::string kBreak = code(mathtext::MT_LINE_BREAK);

TEST_F(PauseTest, APauseShowsTheFirstPartUntilAKey) {
    draw(joined({"A", kBreak, "B", kPause, kBreak, "C"}));
    const auto screen = fixture_.snapshot();
    ASSERT_EQ(waits_.size(), 1u);
    EXPECT_TRUE(row_shows(waits_[0], 3, letter_alone('B')));
    EXPECT_TRUE(row_shows(waits_[0], 5, letter_alone(' ')));  // C not yet
    EXPECT_TRUE(row_shows(screen, 5, letter_alone('C')));
}

// After the key a page code clears the window and the rest starts on its first row; the
// text's end and its first free row count from there.
TEST_F(PauseTest, APageClearsTheWindowAndShowsTheRestFromTheTop) {
    fixture_.renderer().draw_cell(8, 1, 'Z', 0);  // drawn by an earlier text
    int row = 1, column = 1;
    fixture_.renderer().draw_math_text(row, column, joined({"A", kBreak, "B", kPage, "C", kBreak, "D"}), 1, 0);
    const auto screen = fixture_.snapshot();
    ASSERT_EQ(waits_.size(), 1u);
    EXPECT_TRUE(row_shows(waits_[0], 3, letter_alone('B')));
    EXPECT_TRUE(row_shows(waits_[0], 8, letter_alone('Z')));
    EXPECT_TRUE(row_shows(screen, 1, letter_alone('C')));
    EXPECT_TRUE(row_shows(screen, 3, letter_alone('D')));
    EXPECT_TRUE(row_shows(screen, 8, letter_alone(' ')));
    EXPECT_TRUE(fixture_.renderer().turned_page());
    EXPECT_EQ(row, 3);
    EXPECT_EQ(fixture_.renderer().first_free_row(), 5);
}

// One key a step: a pause right before a page leaves the wait to the page. Without pausing,
// or with no wait installed, both codes are drawn as they always were and the text runs on.
TEST_F(PauseTest, WaitsForOneKeyAStepAndOnlyWhilePausing) {
    const std::string text = joined({"A", kPause, kBreak, "B", kPause, kPage, "C", kPause});
    const struct {
        bool pausing, wait_installed;
        std::size_t waits;
    } cases[] = {{true, true, 3}, {false, true, 0}, {true, false, 0}};
    for (const auto& c : cases) {
        waits_.clear();
        fixture_.screen().windows().clear_window(*window_);
        fixture_.renderer().set_pausing(c.pausing);
        if (!c.wait_installed) fixture_.renderer().set_pause_wait({});
        draw(text);
        EXPECT_EQ(waits_.size(), c.waits) << c.pausing << c.wait_installed;
        EXPECT_EQ(fixture_.renderer().turned_page(), c.waits > 0);
    }
}

TEST_F(RenderTest, ScrollingMovesTheContentsUpAndClearsTheBottom) {
    open(kShort);
    fixture_.renderer().draw_cell(7, 2, 'Z', 0);
    fixture_.renderer().draw_cell(9, 5, 'Q', 0);
    const auto before = fixture_.snapshot();
    fixture_.renderer().scroll_rows(3);
    const auto after = fixture_.snapshot();
    const int shift = 27;
    for (int y = window_->y1; y < window_->y2 - shift; ++y) {
        for (int x = window_->x1; x < window_->x2; ++x) {
            const std::size_t to = static_cast<std::size_t>(y * platform::kScreenWidth + x);
            ASSERT_EQ(after[to], before[to + shift * platform::kScreenWidth]) << x << "," << y;
        }
    }
    EXPECT_EQ(count_other(after, {window_->x1, window_->y2 - shift, window_->x2 - 1, window_->y2 - 1}, kWhite), 0);
    EXPECT_GT(count_other(after, cell_box(4, 2), kWhite), 0);
}

TEST_F(RenderTest, GraphicIsHandedToThePainterAndKeepsItsPlace) {
    open(kWide);
    std::vector<std::string> painted;
    fixture_.renderer().set_graphic_painter([&](std::string_view plot, int row, int step) {
        painted.push_back(std::string(plot) + "@" + std::to_string(row) + "/" + std::to_string(step));
    });
    const std::string plot = "100,50,250,0;";
    draw("ab" + code(mathtext::MT_GRAPHICS) + plot + code(mathtext::MT_GRAPHICS) + "c");
    EXPECT_EQ(painted, std::vector<std::string>{plot + "@1/3"});
    const auto screen = fixture_.snapshot();
    EXPECT_GT(count_other(screen, cell_box(1, 3), kWhite), 0);  // "c" follows "ab"
    EXPECT_EQ(count_other(screen, cell_box(1, 4), kWhite), 0);  // no plot text as glyphs
}

TEST_F(RenderTest, AnswerTextClearsBelowItsStartAndWrapsAtTheNarrowerLimit) {
    open(kWide);
    fixture_.vga().set_color(kBlack);
    fixture_.vga().draw_rectangle(platform::Vga::kFilled, 0, 0, 607, 447);
    const std::string text(72, 'x');  // fits the 75 columns of the window, not the editor's 67
    int row = 0, column = 0;
    fixture_.renderer().draw_answer_text(text, row, column, 3, 1, fixture_.screen().text_context().cells, true);
    EXPECT_EQ(row, 5);
    const auto screen = fixture_.snapshot();
    EXPECT_EQ(count_other(screen, row_band(2), kBlack), 0);
    EXPECT_EQ(count_other(screen, row_band(8), kWhite), 0);

    int math_row = 1, math_column = 1;
    fixture_.screen().text_context().clear_cells();
    fixture_.renderer().draw_math_text(math_row, math_column, text, 1, 0);
    EXPECT_EQ(math_row, 1);
    EXPECT_EQ(math_column, 73);
}

}  // namespace
}  // namespace qx::shell::testing
