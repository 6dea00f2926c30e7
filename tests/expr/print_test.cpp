// Simplification and printing: the math text a formula is shown as after the simplifier has
// tidied it, and that the printed text reads back to the same value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "expr/expr.h"
#include "expr_test_helpers.h"

namespace qx::expr {
namespace {

struct PrintCase {
    std::string formula;
    std::string printed;
};

void PrintTo(const PrintCase& c, std::ostream* os) {
    *os << testing::visible(c.formula + " -> " + testing::visible(c.printed));
}

std::string simplified_text(const std::string& formula) {
    FormulaContext context;
    ExprTree tree = parse_formula(context, formula);
    EXPECT_FALSE(context.syntax_error) << formula;
    if (!tree) return "<none>";
    simplify_tree(tree);
    std::string out;
    print_formula(*tree, out);
    return out;
}

double value_at_sample_point(const std::string& formula, bool& undefined) {
    FormulaContext context;
    std::string binding = "a=1.1,b=0.7,c=2.3,n=3,r=1.5,x=1.3,y=0.6";
    const double value = evaluate_formula(context, formula, binding);
    EXPECT_FALSE(context.syntax_error) << formula;
    undefined = context.undefined;
    return value;
}

class PrintsAs : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintsAs, MathText) {
    EXPECT_EQ(simplified_text(GetParam().formula), GetParam().printed);
}

// The printed text means what the formula meant: nothing the passes or the printer do may
// change a value.
TEST_P(PrintsAs, ReadsBackToTheSameValue) {
    bool original_undefined = false;
    bool printed_undefined = false;
    const double original = value_at_sample_point(GetParam().formula, original_undefined);
    const double printed = value_at_sample_point(GetParam().printed, printed_undefined);
    EXPECT_EQ(original_undefined, printed_undefined);
    EXPECT_NEAR(original, printed, 1e-9 * std::max(1.0, std::fabs(original)));
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, PrintsAs,
    ::testing::Values(
        // A template a·x² + b·x + c with a = 1, b = −3 and c = 0 substituted.
        PrintCase{"1x" SUP "2" SUB " + (-3)x + 0", "x" SUP "2" SUB " - 3x"},
        PrintCase{"2x" SUP "2" SUB " - 3x + 1", "2x" SUP "2" SUB " - 3x + 1"},
        // Folding, coefficients 1 and 0, zero terms.
        PrintCase{"2" CDOT "3x", "6x"}, PrintCase{"x" CDOT "2", "2x"}, PrintCase{"2" CDOT "3", "6"},
        PrintCase{"3x" CDOT "0", "0"}, PrintCase{"0x + 5", "5"}, PrintCase{"0 + x", "x"},
        PrintCase{"0.1 + 0.2", "0.3"}, PrintCase{"1/3", FRAC("1", "3")},
        PrintCase{"2x + 3x", "2x + 3x"}, PrintCase{"x + (-1)y", "x - y"}, PrintCase{"-1x", "-x"},
        PrintCase{"x - 2y", "x - 2y"}, PrintCase{"x + (-2.5)", "x - 2.5"},
        // Powers and roots.
        PrintCase{"x" SUP "1" SUB, "x"}, PrintCase{"x" SUP "0" SUB, "1"},
        PrintCase{ROOT("16"), "4"}, PrintCase{ROOT("2"), ROOT("2")},
        PrintCase{"x" SUP "-1" SUB, "x" SUP "-1" SUB},
        PrintCase{"x" SUP FRAC("1", "2") SUB, "x" SUP "1/2" SUB},
        PrintCase{"x" SUP FRAC("x+1", "2y") SUB, "x" SUP "(x + 1)/(2y)" SUB},
        PrintCase{"(x-1)" SUP "2" SUB, "(x - 1)" SUP "2" SUB},
        PrintCase{"(x+1)" SUP "2" SUB, "(x + 1)" SUP "2" SUB},
        PrintCase{"(2x)" SUP "2" SUB, "(2x)" SUP "2" SUB},
        PrintCase{"(-2)" SUP "2" SUB, "(-2)" SUP "2" SUB},
        PrintCase{"-2" SUP "2" SUB, "-2" SUP "2" SUB},
        PrintCase{"(x" SUP "2" SUB ")" SUP "3" SUB, "(x" SUP "2" SUB ")" SUP "3" SUB},
        PrintCase{"2" CDOT "3" SUP "2" SUB, "2" CDOT "3" SUP "2" SUB},
        // Fractions.
        PrintCase{FRAC("6", "8"), FRAC("3", "4")}, PrintCase{FRAC("8", "4"), "2"},
        PrintCase{FRAC("2x", "1"), "2x"}, PrintCase{FRAC("x", "1"), FRAC("x", "1")},
        PrintCase{FRAC("-3", "4"), "-" FRAC("3", "4")},
        PrintCase{FRAC("3", "-6"), "-" FRAC("1", "2")},
        PrintCase{FRAC("4x", "6y"), FRAC("2x", "3y")},
        PrintCase{"x - " FRAC("6", "4"), "x - " FRAC("3", "2")},
        PrintCase{FRAC("-2.5", "5"), "-" FRAC("2.5", "5")},
        PrintCase{FRAC("40000", "80000"), FRAC("40000", "80000")},
        PrintCase{"2" CDOT FRAC("1", "3"), "2" CDOT FRAC("1", "3")},
        // Products and differences keep what a reader needs to see.
        PrintCase{"3(x+1)", "3(x + 1)"}, PrintCase{"(x+1)(x-1)", "(x + 1)(x - 1)"},
        PrintCase{"a-(b+c)", "a - (b + c)"}, PrintCase{"a-(b-c)", "a - (b - c)"},
        PrintCase{"a+(b+c)", "a + b + c"}, PrintCase{"x(-y)", "x(-y)"},
        PrintCase{"~r" SUP "2" SUB, "~r" SUP "2" SUB},
        // Functions and other structures.
        PrintCase{"sin" SUP "2" SUB " x", "sin" SUP "2" SUB "(x)"},
        PrintCase{"ln(x)" SUP "2" SUB, "ln" SUP "2" SUB "(x)"}, PrintCase{"sin(x" SUP "2" SUB ")", "sin(x" SUP "2" SUB ")"},
        PrintCase{"sin" SUP "-1" SUB " x", "arcsin(x)"}, PrintCase{"ln x+1", "ln(x) + 1"},
        PrintCase{"(sin x)" SUP "-1" SUB, FRAC("1", "sin(x)")},
        PrintCase{"sin x cos x", "sin(x)cos(x)"}, PrintCase{"e" SUP "x" SUB, "e" SUP "x" SUB},
        PrintCase{"exp(2x)", "e" SUP "2x" SUB}, PrintCase{"|x-3|", "|x - 3|"},
        PrintCase{"n" FACT, "n" FACT}, PrintCase{"(n+1)" FACT, "(n + 1)" FACT},
        PrintCase{INTEGRAL("1", "x dx", "0"), INTEGRAL("1", "x dx", "0")},
        // Texts that must not read back as something else.
        PrintCase{"|x-(|y|)|", "|(x - |y|)|"},
        PrintCase{INTEGRAL("3", "(x" FACT ") dx", "0"), INTEGRAL("3", "(x" FACT ") dx", "0")},
        PrintCase{INTEGRAL("1", "(x+1)dx", "0"), INTEGRAL("1", "(x + 1) dx", "0")},
        PrintCase{"(sin x)" SUP "2-3" SUB, FRAC("1", "sin(x)")},
        PrintCase{"E" SUP "2" SUB "+e", "E" SUP "2" SUB " + e"},
        PrintCase{"l" CDOT "n", "l" CDOT "n"}, PrintCase{"a" CDOT "rc", "ar" CDOT "c"},
        PrintCase{"n" FACT CDOT "x", "n" FACT CDOT "x"}));

TEST(SimplifyTree, ReplacesTheRoot) {
    FormulaContext context;
    ExprTree tree = parse_formula(context, "1x" SUP "1" SUB);
    simplify_tree(tree);
    EXPECT_EQ(testing::tree_text(tree.get()), "x");
}

TEST(PrintFormula, AppendsAndHonoursFlags) {
    FormulaContext context;
    ExprTree tree = parse_formula(context, "x+1");
    std::string out = "y = ";
    print_formula(*tree, out, {.parenthesise = true});
    EXPECT_EQ(out, "y = (x + 1)");

    ExprTree minus_one = make_numeral(-1.0);
    out.clear();
    print_formula(*minus_one, out, {.parenthesise = true});
    print_formula(*minus_one, out, {.parenthesise = true, .coefficient = true});
    EXPECT_EQ(out, "(-1)-");
}

}  // namespace
}  // namespace qx::expr
