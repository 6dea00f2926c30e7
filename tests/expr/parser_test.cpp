// The formula parser: the trees that math texts give, and the texts it refuses.
#include <gtest/gtest.h>

#include <string>

#include "expr/expr.h"
#include "expr_test_helpers.h"

namespace qx::expr {
namespace {

using testing::tree_text;

struct TreeCase {
    std::string text;
    std::string tree;
};

void PrintTo(const TreeCase& c, std::ostream* os) {
    *os << testing::visible(c.text);
}

class ParsesTo : public ::testing::TestWithParam<TreeCase> {};

TEST_P(ParsesTo, Tree) {
    FormulaContext context;
    ExprTree tree = parse_formula(context, GetParam().text);
    EXPECT_FALSE(context.syntax_error);
    EXPECT_EQ(tree_text(tree.get()), GetParam().tree);
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, ParsesTo,
    ::testing::Values(
        // Sums and implicit products; a minus is a factor −1.
        TreeCase{"2x" SUP "2" SUB " - 3x + 1", "(((2 * (x ^ 2)) + ((-1 * 3) * x)) + 1)"},
        TreeCase{"2x", "(2 * x)"}, TreeCase{"x2", "(x * 2)"}, TreeCase{"xy", "(x * y)"},
        TreeCase{"pi", "(p * i)"}, TreeCase{"a-b-c", "((a + (-1 * b)) + (-1 * c))"},
        TreeCase{"a-b/c", "(a + ((-1 * b) / c))"}, TreeCase{"2*-3", "(2 * (-1 * 3))"},
        TreeCase{"+x", "x"}, TreeCase{"(+x)", "x"}, TreeCase{"2" CDOT "3 ^ 4", "((2 * 3) / 4)"},
        TreeCase{"(x+1]", "(x + 1)"},
        // A numeral after an operand binds into a pending quotient; a letter does not.
        TreeCase{"1/2x", "((1 / 2) * x)"}, TreeCase{"1/(x+1)2", "(1 / ((x + 1) * 2))"},
        // Exponents apply to the operand just before them.
        TreeCase{"-x" SUP "2" SUB, "(-1 * (x ^ 2))"},
        TreeCase{"(x+1)" SUP "2" SUB, "((x + 1) ^ 2)"}, TreeCase{"e" SUP "x" SUB, "(euler ^ x)"},
        TreeCase{"E" SUP "2" SUB, "(e ^ 2)"}, TreeCase{"~r" SUP "2" SUB, "(pi * (r ^ 2))"},
        // Functions and their argument extents.
        TreeCase{"sin" SUP "2" SUB " x", "(sin(x) ^ 2)"},
        TreeCase{"sin" SUP "-1" SUB " x", "(arcsin(x) ^ 1)"},
        TreeCase{"cot" SUP "-1" SUB "(2x)", "(arccot((2 * x)) ^ 1)"},
        // Only a -1 on the function's name is the inverse; on a bracketed function it is a power.
        TreeCase{"(sin x)" SUP "-1" SUB, "(sin(x) ^ (-1 * 1))"},
        TreeCase{"(tan(x))" SUP "-1" SUB, "(tan(x) ^ (-1 * 1))"},
        TreeCase{"sin" SUP "-2" SUB " x", "(sin(x) ^ (-1 * 2))"},
        TreeCase{"(sin" SUP "-1" SUB " x)" SUP "-1" SUB, "((arcsin(x) ^ 1) ^ (-1 * 1))"},
        // An exponent after a function's bracket is a power of its value; a degree sign there
        // still measures the argument.
        TreeCase{"sin(x)" SUP "2" SUB, "(sin(x) ^ 2)"}, TreeCase{"ln(x)" SUP "2" SUB "+1", "((ln(x) ^ 2) + 1)"},
        TreeCase{"2cos(2x)" SUP "3" SUB, "(2 * (cos((2 * x)) ^ 3))"},
        TreeCase{"-ln[x+1]" SUP "2" SUB, "(-1 * (ln((x + 1)) ^ 2))"},
        TreeCase{"sin(x)" SUP "-1" SUB, "(sin(x) ^ (-1 * 1))"},
        TreeCase{"sin" SUP "2" SUB "(x)" SUP "3" SUB, "((sin(x) ^ 2) ^ 3)"},
        TreeCase{"ln sin(x)" SUP "2" SUB, "ln((sin(x) ^ 2))"}, TreeCase{"sin(30)" DEG, "sin((30 * 0.017453292))"},
        TreeCase{"sin|x|" SUP "2" SUB, "sin((abs(x) ^ 2))"},
        TreeCase{"sin x" SUP "2" SUB, "sin((x ^ 2))"}, TreeCase{"sin 2x", "sin((2 * x))"},
        TreeCase{"sin x cos x", "(sin(x) * cos(x))"}, TreeCase{"sin xcos x", "sin((x * cos(x)))"},
        TreeCase{"ln x+1", "(ln(x) + 1)"}, TreeCase{"sin 30" DEG, "sin((30 * 0.017453292))"},
        TreeCase{"sin 30" DEG "x", "(sin((30 * 0.017453292)) * x)"}, TreeCase{"EXP(x)", "exp(x)"},
        TreeCase{"exp x", "exp(x)"}, TreeCase{"ArcTan x", "arctan(x)"},
        TreeCase{"log" FRAC("1", "2"), "log((1 / 2))"}, TreeCase{"2sin|x|", "(2 * sin(abs(x)))"},
        // Numerals.
        TreeCase{"3,000", "3000"}, TreeCase{"1,234,567.5", "1234567.5"}, TreeCase{"1.2.3", "1.2"},
        TreeCase{INF, "1000000"},
        // Structures.
        TreeCase{FRAC("x+1", "2") "y", "(((x + 1) / 2) * y)"},
        TreeCase{"3" ROOT("x+1"), "(3 * sqrt((x + 1)))"}, TreeCase{"|x-1|", "abs((x + (-1 * 1)))"},
        TreeCase{"2n" FACT, "(2 * fact(n))"}, TreeCase{"(n+1)" FACT, "fact((n + 1))"},
        TreeCase{"30" DEG, "(30 * 0.017453292)"},
        TreeCase{INTEGRAL("1", "dx", "0"), "int(1 dx, 0, 1)"},
        TreeCase{INTEGRAL("b", "x" SUP "2" SUB " dx", "-1"), "int(((x ^ 2) * 1) dx, (-1 * 1), b)"},
        TreeCase{"2" INTEGRAL("1", "t Dt", "0"), "(2 * int((t * 1) dt, 0, 1))"},
        TreeCase{INTEGRAL(INTEGRAL("1", "dy", "0"), "x dx", "0"),
                 "int((x * 1) dx, 0, int(1 dy, 0, 1))"}));

class RefusesFormula : public ::testing::TestWithParam<std::string> {};

TEST_P(RefusesFormula, SyntaxError) {
    FormulaContext context;
    ExprTree tree = parse_formula(context, GetParam());
    EXPECT_TRUE(context.syntax_error);
    free_formula_tree(tree);
    EXPECT_EQ(tree, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RefusesFormula,
    ::testing::Values(
        "", "   ", "2" INF, "3" FACT "x", "arcfoo x", "x=1", "\x1C", "x" SUB "1" SUB,
        // Brackets and closers.
        "(x", "x)", "x" SUP "2",
        "\x40\xFB"
        "x",
        "\x40x", "|x",
        "\x1D\xDB"
        "1\xDD/\xDB"
        "2",
        // Thousands commas.
        "3,00", "3,", ",3", "1.,000",
        // Operators with too few operands.
        "*x", "(/x)", "*E" FACT "a", "2*+3", "2^-3", SUP "2" SUB "x", FACT "x", "sin", "sin()",
        "sin + x", "x+", "2" ROOT(""), "||", "x" SUP "" SUB,
        // Integrals: no argument block, no rows, no differential, no closer, empty limits.
        "\xBA"
        "x dx",
        "\xBA\x81x dx\x82", INTEGRAL("1", "x", "0"),
        "\xBA\x81"
        "1\rdx\r0",
        INTEGRAL("1", "x d", "0"), INTEGRAL("", "dx", "0")));

// Inputs past every fixed capacity are refused, never overrun (the suite also runs under the
// address and undefined-behaviour sanitizers).
// Trees built from a node pool are the trees built from the heap, also once the pool's room is
// used up mid-tree, and they can be tidied (nodes replaced, heap nodes hung into pool ones)
// and released like any other.
TEST(ParserNodePool, BuildsTheSameTreesAsTheHeap) {
    std::string long_sum = "x";
    for (int n = 0; n < 150; ++n) long_sum += "+" + std::to_string(n % 7) + "x";
    for (const std::string& text : {std::string("2x" SUP "2" SUB "-3x+1"), std::string(FRAC("sin x", "1+0x")),
                                    std::string(ROOT("x+0") "|y-0|"), long_sum}) {
        FormulaContext context;
        NodePool pool;
        ExprTree pooled = parse_formula(context, text, &pool);
        ASSERT_FALSE(context.syntax_error) << text;
        ExprTree heap = parse_formula(context, text);
        EXPECT_EQ(tree_text(pooled.get()), tree_text(heap.get()));
        simplify_tree(pooled);
        simplify_tree(heap);
        std::string pooled_text;
        std::string heap_text;
        print_formula(*pooled, pooled_text);
        print_formula(*heap, heap_text);
        EXPECT_EQ(pooled_text, heap_text);
    }
}

TEST(ParserCapacity, LongNumerals) {
    FormulaContext context;
    const std::string digits29(29, '9');
    ExprTree tree = parse_formula(context, digits29);
    EXPECT_FALSE(context.syntax_error);
    EXPECT_DOUBLE_EQ(tree->value, 1e29);
    parse_formula(context, digits29 + "9");
    EXPECT_TRUE(context.syntax_error);
    parse_formula(context, "1.000,000,000,000,000,000,000,000,000,000");
    EXPECT_TRUE(context.syntax_error);
}

TEST(ParserCapacity, DeepNesting) {
    FormulaContext context;
    auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '(') + "x" +
               std::string(static_cast<std::size_t>(depth), ')');
    };
    parse_formula(context, nested(48));
    EXPECT_FALSE(context.syntax_error);
    parse_formula(context, nested(60));
    EXPECT_TRUE(context.syntax_error);

    // Each exponent level nests a parse with two operator entries.
    std::string tower = "x";
    for (int i = 0; i < 30; ++i) tower = "x" SUP + tower + SUB;
    parse_formula(context, tower);
    EXPECT_TRUE(context.syntax_error);

    std::string functions;
    for (int i = 0; i < 40; ++i) functions += "sin ";
    parse_formula(context, functions + "x");
    EXPECT_TRUE(context.syntax_error);

    // Operands without operators between them fill the operand stack.
    parse_formula(context, std::string(60, '\\'));
    EXPECT_TRUE(context.syntax_error);
}

TEST(ParserCapacity, SubFormulaBuffers) {
    FormulaContext context;
    auto terms = [](int count) {
        std::string text = "1";
        for (int i = 1; i < count; ++i) text += "+1";
        return text;
    };
    parse_formula(context, "x" SUP + terms(50) + SUB);  // 99 bytes
    EXPECT_FALSE(context.syntax_error);
    parse_formula(context, "x" SUP + terms(51) + SUB);  // 101 bytes
    EXPECT_TRUE(context.syntax_error);
    parse_formula(context, "\x40\xFB" + terms(51) + "\xFD");
    EXPECT_TRUE(context.syntax_error);
    parse_formula(context, "sin(" + terms(50) + ")");
    EXPECT_TRUE(context.syntax_error);
    parse_formula(context, "\x1D\xDB" + terms(250) +
                               "\xDD/\xDB"
                               "2\xDD");
    EXPECT_TRUE(context.syntax_error);
    parse_formula(context,
                  "\xBA\x81"
                  "1\r" +
                      terms(100) + " dx\r0\x82");
    EXPECT_TRUE(context.syntax_error);
    parse_formula(context, terms(500));  // 999 bytes: a whole math text
    EXPECT_FALSE(context.syntax_error);
    parse_formula(context, terms(501));
    EXPECT_TRUE(context.syntax_error);
}

TEST(Parser, StopsAtTheTerminatingZero) {
    FormulaContext context;
    ExprTree tree = parse_formula(context, std::string_view("x+1\0garbage", 11));
    EXPECT_FALSE(context.syntax_error);
    EXPECT_EQ(tree_text(tree.get()), "(x + 1)");
}

TEST(Parser, VariablesFollowTheTable) {
    FormulaContext context;
    ExprTree tree = parse_formula(context, "X+x");
    context.variables['x' - 'a'] = 2.5;
    EXPECT_DOUBLE_EQ(evaluate_tree(context, *tree), 5.0);
    context.variables['x' - 'a'] = 1.0;
    EXPECT_DOUBLE_EQ(evaluate_tree(context, *tree), 2.0);
}

}  // namespace
}  // namespace qx::expr
