// Each template key on an empty answer, filled in by typing: the edited bytes, the cursor on
// the template's first slot, and the drawing after every key.
#include <gtest/gtest.h>

#include "editor_harness.h"
#include "expr/equivalence.h"

namespace qx::editor::testing {
namespace {

using namespace mathtext;

std::string matrix_of(const std::string& codes, char open, char close) {
    return std::string(1, open) + code(MT_MATRIX_OPEN) + codes + code(MT_MATRIX_CLOSE) +
           std::string(1, close);
}

struct TemplateCase {
    const char* name;
    const char* key;       // typed after moving below the answer line to the end of "y="
    const char* filling;   // the keys that fill the template
    int first_slot;        // the cursor's index after the template key, counted from its start
    std::string expected;  // the answer after the prompt
};

class TemplateTest : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateTest, InsertedOnAnEmptyAnswerAndFilled) {
    const TemplateCase& t = GetParam();
    EditorHarness h("y=");
    h.run("Down End");
    ASSERT_EQ(h.editor().cursor(), 3);
    h.run(t.key);
    EXPECT_EQ(h.editor().cursor(), 3 + t.first_slot);
    // The cursor is on the first slot (the limit's is its variable).
    EXPECT_EQ(code_at(h.text(), h.editor().cursor()), MT_PLACEHOLDER);
    h.run(t.filling);
    EXPECT_EQ(h.text(), kAnswerLine + std::string("y=") + t.expected);
    EXPECT_EQ(h.alerts(), 0);
    EXPECT_TRUE(h.editor().modified());
}

const TemplateCase kTemplates[] = {
    {"fraction", "F3", "\"1\" Down \"x+1\"", 2, frac("1", "x+1")},
    {"fraction_ctrl_f", "ctrl+f", "\"a\" Down \"b\"", 2, frac("a", "b")},
    {"radical", "F4", "\"2\"", 2, root("2")},
    {"radical_at_sign", "\"@\"", "\"3\"", 2, root("3")},
    {"exponent", "\"x\" ctrl+up", "\"2\"", 2, "x" + sup("2")},
    {"exponent_ctrl_e", "\"x\" ctrl+e", "\"n\"", 2, "x" + sup("n")},
    {"exponent_caret", "\"x^\"", "\"2\"", 2, "x" + sup("2")},
    {"matrix", "F5", "\"1\" Down \"2\"", 2, matrix_of("1\x0D" "2", '(', ')')},
    {"system", "shift+F2", "\"x=1\" Down \"y=2\"", 2,
     code(MT_BRACE_OPEN) + code(MT_MATRIX_OPEN) + "x=1\x0D" "y=2" + code(MT_MATRIX_CLOSE) +
         code(MT_BRACE_CLOSE)},
    {"indefinite_integral", "F6", "\"x\"", 2, code(MT_INTEGRAL) + code(MT_MATRIX_OPEN) + "xdx" +
                                               code(MT_MATRIX_CLOSE)},
    {"tab_integral", "Tab", "\"2x\"", 2, code(MT_INTEGRAL) + code(MT_MATRIX_OPEN) + "2xdx" +
                                          code(MT_MATRIX_CLOSE)},
    {"definite_integral", "F7", "\"x\" Up \"1\" Down Down \"0\"", 4,
     code(MT_INTEGRAL) + code(MT_MATRIX_OPEN) + "1\x0Dxdx\x0D" "0" + code(MT_MATRIX_CLOSE)},
    {"limit", "F8", "\"t\" End \"1\"", 1,
     code(MT_LIMIT_OPEN) + "t" + code(MT_ARROW_RIGHT) + "0" + code(MT_LIMIT_CLOSE) + "1"},
};

INSTANTIATE_TEST_SUITE_P(Templates, TemplateTest, ::testing::ValuesIn(kTemplates),
                         [](const auto& instance) { return std::string(instance.param.name); });

// The caret is taken by the power, so the division sign that shares its code has Ctrl+D.
TEST(DivisionSign, TypedByCtrlD) {
    EditorHarness h("y=");
    h.run("Down End \"6\" ctrl+d \"3\"");
    EXPECT_EQ(h.text(), kAnswerLine + std::string("y=6") + code(MT_DIVISION_SIGN) + "3");
    EXPECT_EQ(h.alerts(), 0);
}

// Matrices typed cell by cell: Tab adds a cell to the cursor's row, Enter a row, both refused
// where a cell or row cannot go.
struct MatrixCase {
    const char* name;
    std::string keys;      // typed after moving below the answer line to the end of "y="
    std::string expected;  // the answer after the prompt
    int alerts;
};

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

const MatrixCase kMatrixCases[] = {
    {"two_by_two", "F5 \"1\" Tab \"2\" Down \"3\" Tab \"4\"", matrix_of("1\t2\r3\t4", '(', ')'), 0},
    {"tab_on_an_empty_slot_keeps_it", "F5 Tab \"2\"", matrix_of(placeholder() + "\t2\r" + placeholder(), '(', ')'), 0},
    {"system_with_columns", "shift+F2 \"x\" Tab \"=1\"",
     code(MT_BRACE_OPEN) + code(MT_MATRIX_OPEN) + "x\t=1\r" + placeholder() + code(MT_MATRIX_CLOSE) +
         code(MT_BRACE_CLOSE), 0},
    {"ten_columns_and_no_more", "F5 \"0\" " + repeat("Tab \"1\" ", 9) + "Tab",
     matrix_of("0" + repeat("\t1", 9) + "\r" + placeholder(), '(', ')'), 1},
    {"ten_rows_and_no_more", "F5 \"0\" " + repeat("Enter \"1\" ", 8) + "Enter",
     matrix_of("0" + repeat("\r1", 8) + "\r" + placeholder(), '(', ')'), 1},
    {"tab_in_a_fraction_in_a_cell", "F5 F3 Tab", matrix_of(frac(placeholder(), placeholder()) + "\r" + placeholder(), '(', ')'), 1},
    {"tab_in_an_integral", "F6 Tab", code(MT_INTEGRAL) + code(MT_MATRIX_OPEN) + placeholder() + "dx" + code(MT_MATRIX_CLOSE), 1},
};

TEST(MatrixCells, TabAddsCellsAndEnterRowsUpToTen) {
    for (const MatrixCase& c : kMatrixCases) {
        SCOPED_TRACE(c.name);
        EditorHarness h("y=");
        h.run("Down End");
        h.run(c.keys);
        EXPECT_EQ(h.text(), kAnswerLine + std::string("y=") + c.expected);
        EXPECT_EQ(h.alerts(), c.alerts);
    }
}

// A Tab or Enter pressed once too often at the end of a matrix or a system, or a template row
// left empty, leaves an empty cell or row at the end of the answer; checked with Ctrl+End, the
// answer still grades as the matrix or system it shows.
struct StrayEndCase {
    const char* name;
    std::string keys;  // typed after moving below the answer line to the end of "y="
    std::string key;   // the grading routine's answer
    bool (*same)(expr::FormulaContext&, std::string_view, std::string_view);
};

TEST(MatrixCells, EmptyCellsAndRowsAtTheEndStillGrade) {
    const std::string two_by_two = matrix_of("1\t2\r3\t4", '(', ')');
    const std::string system = code(MT_BRACE_OPEN) + code(MT_MATRIX_OPEN) + "x+y=3\rx-y=1" +
                               code(MT_MATRIX_CLOSE) + code(MT_BRACE_CLOSE);
    const std::string fill_matrix = "F5 \"1\" Tab \"2\" Down \"3\" Tab \"4\" ";
    const std::string fill_system = "shift+F2 \"x+y=3\" Down \"x-y=1\" ";
    const StrayEndCase cases[] = {
        {"matrix_tab", fill_matrix + "Tab", two_by_two, expr::samematrix},
        {"matrix_enter", fill_matrix + "Enter", two_by_two, expr::samematrix},
        {"matrix_tab_enter", fill_matrix + "Tab Enter", two_by_two, expr::samematrix},
        {"one_row_of_two", "F5 \"1\" Tab \"2\"", matrix_of("1\t2", '(', ')'), expr::samematrix},
        {"system_tab", fill_system + "Tab", system, expr::samelinearsys},
        {"system_enter", fill_system + "Enter", system, expr::samelinearsys},
        {"system_one_row_of_two", "shift+F2 \"x+y=3\"", "x+y=3", expr::samelinearsys},
    };
    for (const StrayEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditorHarness h("y=");
        h.run("Down End");
        h.run(c.keys);
        h.editor().handle_key(keys::kCtrlEnd);
        const std::string answer = h.text().substr(std::string(1, kAnswerLine).size() + 2);
        EXPECT_NE(answer, c.key);  // something is left at the end
        expr::FormulaContext context;
        EXPECT_TRUE(c.same(context, answer, c.key));
        EXPECT_TRUE(c.same(context, c.key, answer));
    }
}

}  // namespace
}  // namespace qx::editor::testing
