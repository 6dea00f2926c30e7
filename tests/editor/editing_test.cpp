// Editing keys on the answer: where the cursor starts, refusals with the alert signal, Enter by
// structure, deleting, erasing, the quick path at the end of the text and checking.
#include <gtest/gtest.h>

#include "editor_harness.h"

namespace qx::editor::testing {
namespace {

using namespace mathtext;

std::string line() { return std::string(1, kAnswerLine); }

TEST(EditorStart, UntouchedAnswerStartsAtIndexZeroOtherwiseAtTheEnd) {
    EditorHarness untouched("y=");
    EXPECT_EQ(untouched.editor().cursor(), 0);
    EXPECT_FALSE(untouched.editor().modified());
    untouched.expect_cursor_on_its_cell();

    EditorHarness typed("y=", line() + "y=12", true);
    EXPECT_EQ(typed.editor().cursor(), 5);
    typed.expect_cursor_on_its_cell();
    typed.expect_fresh_drawing();
}

// Each row: the answer typed before Ctrl+Up, and whether the exponent opens.
TEST(EditorRefusals, ExponentNeedsABase) {
    const struct {
        const char* before;
        bool opens;
    } cases[] = {{"", false}, {"2+", false}, {"(", false}, {"x=", false}, {"x", true},
                 {"(x+1)", true}, {"3", true}, {"~", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        EditorHarness h("", "", true);
        h.run(std::string("\"") + c.before + "\" ctrl+up");
        EXPECT_EQ(h.alerts(), c.opens ? 0 : 1);
        EXPECT_EQ(h.text(), c.before + (c.opens ? sup(placeholder()) : ""));
    }
}

TEST(EditorRefusals, NoMatrixInAMatrixNoLimitInALimitAndUnlistedKeys) {
    EditorHarness h("", "", true);
    h.run("F5 F5 F6 F7");
    EXPECT_EQ(h.alerts(), 3);
    EXPECT_EQ(h.text(), "(" + code(MT_MATRIX_OPEN) + placeholder() + "\x0D" + placeholder() +
                            code(MT_MATRIX_CLOSE) + ")");

    EditorHarness limit("", "", true);
    limit.run("F8 F8 ctrl+l");
    EXPECT_EQ(limit.alerts(), 2);

    // Ctrl+Z, a function key without an entry, and codes outside the table.
    EditorHarness unlisted("", "", true);
    unlisted.run("\"a\" ctrl+z shift+F1");
    unlisted.editor().handle_key(keys::kNone);  // no key waiting: silent until the loop's timer
    unlisted.editor().handle_key(200);
    unlisted.editor().handle_key(-148);
    EXPECT_EQ(unlisted.alerts(), 4);
    EXPECT_EQ(unlisted.text(), "a");
}

// Enter adds a matrix row, breaks a line outside every structure, and is refused elsewhere.
TEST(EditorEnter, ByStructureAroundTheCursor) {
    const struct {
        const char* keys;
        std::string text;
        int alerts;
    } cases[] = {
        {"F5 \"1\" Enter \"2\"", "(" + code(MT_MATRIX_OPEN) + "1\x0D" "2\x0D" + placeholder() +
                                     code(MT_MATRIX_CLOSE) + ")", 0},
        {"F3 \"1\" Enter", frac("1", placeholder()), 1},
        {"\"a+b\" Enter \"c\"", "a+b\x0D" "c", 0},
        {"\"(a\" Enter", "(a\x0D", 0},  // an unmatched bracket is no structure
        {"\"(a)\" Left Enter", "(a)", 1},
        {"F5 F3 Enter", "(" + code(MT_MATRIX_OPEN) + frac(placeholder(), placeholder()) + "\x0D" +
                            placeholder() + code(MT_MATRIX_CLOSE) + ")", 1},
        // A matrix inside a fraction still takes a row, inserted before the cursor's slot.
        {"F3 F5 Enter", frac("(" + code(MT_MATRIX_OPEN) + "\x0D" + placeholder() + "\x0D" +
                                 placeholder() + code(MT_MATRIX_CLOSE) + ")", placeholder()), 0},
        {"F8 Enter", code(MT_LIMIT_OPEN) + placeholder() + code(MT_ARROW_RIGHT) + "0" +
                         code(MT_LIMIT_CLOSE), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        EditorHarness h("", "", true);
        h.compare_screens(std::string(c.keys).find('(') == std::string::npos);
        h.run(c.keys);
        EXPECT_EQ(h.text(), c.text);
        EXPECT_EQ(h.alerts(), c.alerts);
    }
}

TEST(EditorDelete, DeletingTheBaseOfAnExponentLeavesPlainText) {
    EditorHarness h("", line() + "x" + sup("2") + "+1", true);
    h.run("Home Right Del");
    EXPECT_EQ(h.text(), line() + "2+1");
    EXPECT_EQ(h.editor().cursor(), 1);
    // Backspace from the start of an exponent reaches its base the same way.
    EditorHarness back("", line() + "y" + sup("3"), true);
    back.run("Home Right Right Backspace");
    EXPECT_EQ(back.text(), line() + "3");
}

TEST(EditorDelete, AnEmptiedFractionIsRemoved) {
    EditorHarness h("", "", true);
    h.run("F3 \"1\" Down \"2\" Up Backspace");
    EXPECT_EQ(h.text(), frac("", "2"));
    h.run("Down Del");
    EXPECT_EQ(h.text(), "");
    EXPECT_EQ(h.editor().cursor(), 0);
    EXPECT_EQ(h.alerts(), 0);
}

TEST(EditorDelete, StructureCodesStayAndTheEndsAreRefused) {
    EditorHarness h("", "", true);
    h.run("\"ab\" Del");
    EXPECT_EQ(h.alerts(), 1);
    h.run("Home Backspace");
    EXPECT_EQ(h.alerts(), 2);
    // Del on the closing codes of a radical and a matrix removes nothing.
    EditorHarness kept("", root("2") + "(" + code(MT_MATRIX_OPEN) + "3" + code(MT_MATRIX_CLOSE) + ")",
                       true);
    const std::string before = kept.text();
    kept.run("Home Right Right Del");  // on the radical's 0xFD
    EXPECT_EQ(kept.text(), before);
    EXPECT_EQ(kept.alerts(), 0);
}

TEST(EditorErase, EscPutsBackTheAnswerLineAndPrompt) {
    EditorHarness h("y=", line() + "y=" + frac("1", "2"), true);
    h.run("\"3\" Esc");
    EXPECT_EQ(h.text(), line() + "y=");
    EXPECT_EQ(h.editor().cursor(), 0);
    EXPECT_FALSE(h.editor().modified());
    // Typing after Esc is modified again; deleting back to the untouched answer is not.
    h.run("Down End \"5\"");
    EXPECT_TRUE(h.editor().modified());
    h.run("Backspace");
    EXPECT_EQ(h.text(), line() + "y=");
    EXPECT_FALSE(h.editor().modified());
}

// Typing at the end is drawn cell by cell up to column 77, beyond the limit a full drawing
// would use; the next key after that lays the text out again, wrapped.
TEST(EditorQuickPath, DrawsToColumn77ThenTheFullRedrawWraps) {
    EditorHarness h("", "", true);
    h.compare_screens(false);
    const int row = h.editor().cursor_row();
    std::string typed;
    for (int column = 1; column <= 77; ++column) {
        typed += "a";
        h.run("\"a\"");
        ASSERT_EQ(h.editor().cursor_row(), row);
        ASSERT_EQ(h.editor().cursor_column(), column + 1);
    }
    // The last quick cell is at column 77, on the first row, without any wrapping.
    const platform::ScreenImage before = h.screen().platform.vga().snapshot();
    h.run("\"b\"");
    EXPECT_EQ(h.text(), typed + "b");
    EXPECT_GT(h.editor().cursor_row(), row);
    const auto& cells = h.screen().context.cells;
    for (int i = 0; i <= 78; ++i) EXPECT_LT(cells[static_cast<std::size_t>(i)].column, 70) << i;
    h.expect_fresh_drawing();
    EXPECT_NE(before, h.screen().platform.vga().snapshot());
}

TEST(EditorCheck, CtrlEndTidiesDropsTrailingBreaksAndGrades) {
    EditorHarness c("y=", line() + "y=2" + sup("") + "\x0D\x0D", true);
    // Grading takes the screen over, so the check draws nothing itself.
    c.editor().handle_key(keys::kCtrlEnd);
    EXPECT_EQ(c.text(), line() + "y=2");
    EXPECT_EQ(c.gradings(), 1);
    EXPECT_LE(c.editor().cursor(), c.editor().text().length());
}

TEST(EditorCalculatorValue, AltPInsertsTheLastResultBeforeTheCursor) {
    EditorHarness h("", "", true);
    h.set_calculator_result("0.666667");
    h.run("\"x=\" Home alt+p");
    EXPECT_EQ(h.text(), "0.666667x=");
    EXPECT_EQ(h.editor().cursor(), 0);
    h.run("End ctrl+p");
    EXPECT_EQ(h.text(), "0.666667x=0.666667");
}

// The edited text holds at most 999 codes, and Alt+P sets aside at most 299 after the cursor.
TEST(EditorLimits, InsertionsBeyondTheLimitsAreRefused) {
    EditorHarness h("", std::string(996, 'a'), true);
    h.compare_screens(false);
    h.run("F3 F5 \"b\" \"c\" \"d\" \"e\" Enter");
    EXPECT_EQ(h.alerts(), 4);
    EXPECT_EQ(h.text(), std::string(996, 'a') + "bcd");

    EditorHarness aside("", std::string(300, 'a'), true);
    aside.compare_screens(false);
    aside.set_calculator_result("1");
    aside.run("Home alt+p Right alt+p");
    EXPECT_EQ(aside.alerts(), 1);
    EXPECT_EQ(aside.text(), "a1" + std::string(299, 'a'));
}

}  // namespace
}  // namespace qx::editor::testing
