// Moving the cursor into and out of the structures: each script builds a nested answer, then
// every move is checked against the index the cursor must reach, with the drawing and the
// cursor's cell checked after every key by the harness.
#include <gtest/gtest.h>

#include <vector>

#include "editor_harness.h"

namespace qx::editor::testing {
namespace {

using namespace mathtext;

struct MoveCase {
    const char* name;
    const char* build;
    std::string text;       // what the build keys give
    const char* moves;      // space-separated key names
    std::vector<int> stops; // the cursor's index after each move
};

class CursorTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(CursorTest, ReachesTheIndexOfEachMove) {
    const MoveCase& m = GetParam();
    EditorHarness h("", "", true);
    h.run(m.build);
    ASSERT_EQ(h.text(), m.text);
    const auto items = platform::parse_key_script(m.moves);
    ASSERT_EQ(items.size(), m.stops.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        h.run(std::string("key:") + std::to_string(items[i].key));
        EXPECT_EQ(h.editor().cursor(), m.stops[i]) << "move " << i + 1;
    }
    EXPECT_EQ(h.text(), m.text);
    EXPECT_EQ(h.alerts(), 0);
}

const std::string kMatrixOpen = code(MT_MATRIX_OPEN), kMatrixClose = code(MT_MATRIX_CLOSE);

const MoveCase kMoves[] = {
    // x ^ sqrt(1/2): out to the right one level per key, then back in to the left.
    {"fraction_in_radical_in_exponent", "\"x\" ctrl+up F4 F3 \"1\" Down \"2\"",
     "x" + sup(root(frac("1", "2"))),
     "Right Right Right Left Left Left Left Left Left Left",
     {12, 13, 14, 13, 12, 7, 6, 4, 2, 0}},
    // The integral of 1/x dx from 0 to 1, built by moving through the fraction between the
    // limits. From the lower limit Up goes to the denominator; Down stops at the last row;
    // Left from a row's start leaves the integral; Right from before it enters the integrand,
    // then the fraction, and from the numerator's end leaves the fraction.
    {"fraction_in_definite_integral",
     "F7 F3 \"1\" Down \"x\" Up Up \"1\" Down Down Down \"0\"",
     code(MT_INTEGRAL) + kMatrixOpen + "1\x0D" + frac("1", "x") + "dx\x0D" "0" + kMatrixClose,
     "Up Down Down Down Left Left Left Right Right Right Right Right",
     {10, 16, 16, 16, 15, 0, 0, 4, 6, 7, 12, 13}},
    // A 3 by 3 matrix: Up and Down keep the column, Right from a row's end leaves the matrix,
    // Left from after it goes back to the end of the first row.
    {"three_by_three_matrix", "F5 \"1 2 3\" Down \"4 5 6\" Enter \"7 8 9\"",
     "(" + kMatrixOpen + "1 2 3\x0D" "4 5 6\x0D" "7 8 9" + kMatrixClose + ")",
     "Up Up Left Down Down Right Right Left Left Down Home End",
     {13, 7, 6, 12, 18, 19, 21, 7, 6, 12, 0, 21}},
    // Up and Down at the matrix's edges, with nothing around it, keep the cursor in place.
    {"matrix_edges", "F5 \"1\" Down \"2\"", "(" + kMatrixOpen + "1\x0D" "2" + kMatrixClose + ")",
     "Down Up Up Home Right Right",
     {5, 3, 3, 0, 2, 3}},
};

INSTANTIATE_TEST_SUITE_P(Moves, CursorTest, ::testing::ValuesIn(kMoves),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(CursorLines, UpDownEndBetweenLinesAndAcrossTheAnswerLine) {
    EditorHarness h("y=", "", false);
    h.run("Down End \"4\" Up");
    EXPECT_EQ(h.editor().cursor(), 0);
    h.run("\"x+1\" Enter \"x\" Up");
    EXPECT_EQ(h.text(), "x+1\x0Dx" + std::string(1, kAnswerLine) + "y=4");
    EXPECT_EQ(h.editor().cursor(), 1);
    // Down from the work area lands after the prompt, whatever the column it came from.
    h.run("End Down Down");
    EXPECT_EQ(h.editor().cursor(), 8);
    h.run("End");
    EXPECT_EQ(h.editor().cursor(), 9);
}

// Structures nested deeper than five: Down and Up still work on the innermost fraction.
TEST(CursorDeep, SevenNestedFractions) {
    EditorHarness h("", "", true);
    h.run("F3 F3 F3 F3 F3 F3 F3 \"1\" Down \"2\"");
    const int in_denominator = h.editor().cursor();
    EXPECT_EQ(code_at(h.text(), in_denominator), MT_BOX_CLOSE);
    EXPECT_EQ(code_at(h.text(), in_denominator - 1), '2');
    EXPECT_EQ(code_at(h.text(), in_denominator - 5), '1');
    h.run("Up");
    EXPECT_EQ(h.editor().cursor(), in_denominator - 4);
    EXPECT_EQ(h.alerts(), 0);
}

// A protected prompt: the cursor passes over it and never rests inside it, and typing goes
// before or after it.
TEST(CursorProtected, ThePromptIsSkippedBothWays) {
    const std::string prompt = code(MT_PROTECT_OPEN) + "y=" + code(MT_PROTECT_CLOSE);
    EditorHarness h(prompt);
    EXPECT_EQ(h.editor().cursor(), 0);
    h.run("Down");
    EXPECT_EQ(h.editor().cursor(), 5);
    h.run("\"3\" Left Left");
    EXPECT_EQ(h.editor().cursor(), 0);
    h.run("Right");
    EXPECT_EQ(h.editor().cursor(), 5);
    h.run("Backspace");
    EXPECT_EQ(h.text(), kAnswerLine + prompt + "3");
    EXPECT_EQ(h.editor().cursor(), 0);
}

// A click on the text puts the cursor on the nearest position it may rest on: on the line
// clicked (a glyph covers its baseline row and the row above), at the nearest column; never
// above the answer line or inside the protected prompt.
struct ClickCase {
    int row, column;  // the cell clicked
    int cursor;       // the index the cursor goes to
};

void expect_clicks(EditorHarness& h, const std::vector<ClickCase>& clicks) {
    const std::string text = h.text();
    for (const ClickCase& click : clicks) {
        SCOPED_TRACE(::testing::Message() << "click " << click.row << "," << click.column);
        h.editor().place_cursor_at(click.row, click.column);
        EXPECT_EQ(h.editor().cursor(), click.cursor);
        h.expect_cursor_on_its_cell();
        h.expect_fresh_drawing();
    }
    EXPECT_EQ(h.text(), text);
}

TEST(CursorClicks, InAnAnswerBelowTheProtectedPrompt) {
    // Work "x+1" on row 3; the answer line; "y=" protected, then "2x+10" on row 5 and "7"
    // on row 7.
    const std::string prompt = code(MT_PROTECT_OPEN) + "y=" + code(MT_PROTECT_CLOSE);
    EditorHarness h(prompt);
    h.run("\"x+1\" Down \"2x+10\" Enter \"7\"");
    ASSERT_EQ(h.text(), "x+1" + std::string(1, kAnswerLine) + prompt + "2x+10\x0D" "7");
    expect_clicks(h, {
        {5, 5, 10},   // on the "+"
        {4, 5, 10},   // the upper half of the same glyph
        {5, 1, 8},    // on the prompt: just after it
        {3, 2, 8},    // in the work area: the answer's first line
        {5, 30, 13},  // right of the line's end
        {7, 1, 14},   // the last line
        {9, 9, 15},   // below everything: the end of the text
    });
}

TEST(CursorClicks, IntoAFraction) {
    // "a+" then 12/3 (numerator on row 3, denominator on row 5 around the main row 4), "b".
    EditorHarness h("", "", true);
    h.run("\"a+\" F3 \"12\" Down \"3\" Right \"b\"");
    ASSERT_EQ(h.text(), "a+" + frac("12", "3") + "b");
    expect_clicks(h, {
        {5, 5, 9},    // before the "3" of the denominator
        {5, 6, 10},   // the denominator's end
        {2, 5, 5},    // before the "2" of the numerator
        {1, 4, 4},    // above the numerator: into it
        {4, 3, 2},    // just before the fraction
        {4, 7, 11},   // before the "b"
    });
}

// A click arrives as a pointer key holding the pixel: the cell under it is the window's
// column (x - x1) / 8 and half row (y - y1) / 9; a click outside the window moves nothing.
TEST(CursorClicks, APointerKeyClicksTheCellUnderItsPixel) {
    EditorHarness h("", "", true);
    h.run("\"a+\" F3 \"12\" Down \"3\" Right \"b\"");
    const auto click = [&h](int x, int y) {
        h.editor().handle_key(platform::pointer_key({x, y}));
        h.expect_cursor_on_its_cell();
        return h.editor().cursor();
    };
    const int x1 = kProblemWindow.x1, y1 = kProblemWindow.y1;
    EXPECT_EQ(click(x1 + 5 * 8 + 3, y1 + 5 * 9 + 4), 9);  // the "3" of the denominator
    EXPECT_EQ(click(x1 + 4 * 8, y1 + 2 * 9), 4);          // the "1" of the numerator
    EXPECT_EQ(click(x1 - 1, y1 + 5 * 9), 4);              // left of the window
    EXPECT_EQ(click(x1 + 7 * 8 + 7, y1 + 4 * 9 + 8), 11);  // the "b"
    EXPECT_EQ(h.text(), "a+" + frac("12", "3") + "b");
}

}  // namespace
}  // namespace qx::editor::testing
