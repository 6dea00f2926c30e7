// Where a free answer is drawn: below the whole depth of the question's last line, so that no
// drawing of the answer, first or after any template or erasing key, touches the question.
#include <gtest/gtest.h>

#include <string>

#include "editor/editor.h"
#include "platform/key_codes.h"
#include "shell/session_fixture.h"

namespace qx::shell::testing {
namespace {

namespace keys = platform::keys;
constexpr int kRowHeight = 9;
constexpr int kScreenWidth = 640;
constexpr int kWhite = 15;

// Questions whose last line holds a structure that reaches below its baseline.
struct TallQuestion {
    const char* name;
    std::string text;
};

const TallQuestion kTallQuestions[] = {
    {"fraction", "Simplify \x1d\xdbx+1\xdd/\xdbx-1\xdd"},
    {"column vector", "Add \x81" "1\r2\r3\x82"},
    {"limit", "Find \x83x\xf0" "0\x84\x1d\xdbsin x\xdd/\xdbx\xdd"},
    {"definite integral", "Find \xba\x81" "1\rx dx\r0\x82"},
    {"graph", "Sketch it.\x7f" "200,200,300,0;A,100,100,20;L,-4,-4,4,4;\x7f"},
    {"after a line break", "First line \x1d\xdb" "1\xdd/\xdb" "2\xdd\r"},
};

const int kRedrawKeys[] = {keys::kF3, keys::kF5, keys::kShiftF2, keys::kF7, keys::kF8,
                           keys::kEnter, keys::kEsc};

// The problem window's inside, kept while the window itself is opened again.
struct Inside {
    int x1, y1, x2, y2;
    int width() const { return x2 - x1; }
    int height() const { return y2 - y1; }
};

Inside inside_of(const graphics::Window& w) { return {w.x1, w.y1, w.x2, w.y2}; }

// Pixels of the screen's rows [first_y, last_y) inside the problem window.
std::vector<std::uint8_t> band(const platform::ScreenImage& image, const Inside& w,
                               int first_y, int last_y) {
    std::vector<std::uint8_t> pixels;
    for (int y = w.y1 + first_y; y < w.y1 + last_y && y < w.y2; ++y)
        for (int x = w.x1; x < w.x2; ++x) pixels.push_back(image[static_cast<std::size_t>(y * kScreenWidth + x)]);
    return pixels;
}

// The first row (from the window's top) where two bands of the window differ; -1 if none.
int first_different_row(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                        const Inside& w) {
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) return static_cast<int>(i) / w.width();
    return a.size() == b.size() ? -1 : static_cast<int>(std::min(a.size(), b.size())) / w.width();
}

bool all_white(const std::vector<std::uint8_t>& pixels) {
    return std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p == kWhite; });
}

// The answer line as drawn: the columns of the longest black run in the rows below `from_y`.
std::pair<int, int> answer_line_extent(const platform::ScreenImage& image, const Inside& w,
                                       int from_y) {
    std::pair<int, int> best{0, 0};
    for (int y = w.y1 + from_y; y < w.y2; ++y) {
        for (int x = w.x1; x < w.x2;) {
            int end = x;
            while (end < w.x2 && image[static_cast<std::size_t>(y * kScreenWidth + end)] == 0) ++end;
            if (end - x > best.second - best.first) best = {x, end};
            x = end + 1;
        }
    }
    return best;
}

TEST(AnswerArea, StartsBelowTheQuestionAndNoRedrawTouchesIt) {
    for (const TallQuestion& q : kTallQuestions) {
        SCOPED_TRACE(q.name);
        SessionFixture fixture;
        // The question alone, as the problem window shows it before any answer is drawn.
        draw_problem_text(fixture.screen(), q.text);
        const Inside window = inside_of(*fixture.screen().problem_window());
        const platform::ScreenImage question = fixture.snapshot();

        fixture.begin({{.text1 = q.text}});
        const int answer_top = kRowHeight * (fixture.session().editor().origin_row() - 1);
        ASSERT_GT(answer_top, 0);
        EXPECT_TRUE(all_white(band(question, window, answer_top, window.height())))
            << "the question reaches into the answer area";
        const auto question_band = band(question, window, 0, answer_top);
        EXPECT_EQ(first_different_row(band(fixture.snapshot(), window, 0, answer_top), question_band, window), -1)
            << "first draw";
        const auto first_line = answer_line_extent(fixture.snapshot(), window, answer_top);
        EXPECT_GT(first_line.second - first_line.first, 400);

        for (const int key : kRedrawKeys) {
            fixture.keys({key});
            EXPECT_EQ(first_different_row(band(fixture.snapshot(), window, 0, answer_top), question_band, window), -1)
                << "key " << key;
        }
        fixture.keys({keys::kEsc});
        EXPECT_EQ(answer_line_extent(fixture.snapshot(), window, answer_top), first_line)
            << "the answer line changed its width";
    }
}

}  // namespace
}  // namespace qx::shell::testing
