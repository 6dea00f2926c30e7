// Evaluation of formulas: values, the undefined cases of every kind, integrals, and the
// binding of the formula variables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "expr/expr.h"
#include "expr_test_helpers.h"

namespace qx::expr {
namespace {

#define PI "~"

struct ValueCase {
    std::string formula;
    std::string binding;
    std::optional<double> value;  // none: undefined
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << testing::visible(c.formula + " | " + c.binding);
}

class EvaluatesTo : public ::testing::TestWithParam<ValueCase> {};

void expect_value(const ValueCase& c, double relative_tolerance) {
    FormulaContext context;
    std::string binding = c.binding;
    const double value = evaluate_formula(context, c.formula, binding);
    EXPECT_FALSE(context.syntax_error);
    if (c.value) {
        EXPECT_FALSE(context.undefined);
        EXPECT_NEAR(value, *c.value, relative_tolerance * std::max(1.0, std::fabs(*c.value)));
    } else {
        EXPECT_TRUE(context.undefined);
        EXPECT_EQ(value, 0.0);
    }
}

TEST_P(EvaluatesTo, Value) { expect_value(GetParam(), 1e-9); }

// Integrals are numeric estimates, held to a millionth: a thousand times finer than grading
// compares. A result of 0 is exact.
class IntegratesTo : public ::testing::TestWithParam<ValueCase> {};

TEST_P(IntegratesTo, Value) { expect_value(GetParam(), GetParam().value == 0.0 ? 0.0 : 1e-6); }

const std::optional<double> kUndefined;
constexpr double kPi = 3.141592654;  // as the formula reader reads the pi sign

INSTANTIATE_TEST_SUITE_P(
    Formulas, EvaluatesTo,
    ::testing::Values(
        ValueCase{"2x" SUP "2" SUB " - 3x + 1", "x=2", 3.0},
        ValueCase{"x+1", "", kUndefined},  // x has no value
        ValueCase{"x", "", kUndefined},
        // Division.
        ValueCase{FRAC("1", "0.000001"), "", 1000000.0},
        ValueCase{FRAC("1", "0.0000005"), "", kUndefined}, ValueCase{"1/(x-2)", "x=2", kUndefined},
        // Powers and the overflow guard.
        ValueCase{"(-8)" SUP "3" SUB, "", -512.0},
        ValueCase{"(-8)" SUP FRAC("1", "3") SUB, "", kUndefined},
        ValueCase{"10" SUP "300" SUB, "", 1e300}, ValueCase{"10" SUP "400" SUB, "", kUndefined},
        ValueCase{"2" SUP "-2" SUB, "", 0.25}, ValueCase{"0" SUP "-2" SUB, "", kUndefined},
        ValueCase{"0" SUP "0" SUB, "", 1.0},
        ValueCase{"10" SUP "300" SUB "10" SUP "300" SUB, "", kUndefined},  // overflows to infinity
        // Factorials.
        ValueCase{"13" FACT, "", 6227020800.0}, ValueCase{"14" FACT, "", kUndefined},
        ValueCase{"3.7" FACT, "", 6.0}, ValueCase{"1.5" FACT, "", 1.0},
        ValueCase{"(-1)" FACT, "", kUndefined},
        // Roots, logarithms and exp.
        ValueCase{ROOT("9"), "", 3.0}, ValueCase{ROOT("-1"), "", kUndefined},
        ValueCase{"log 1000", "", 3.0}, ValueCase{"ln e", "", std::log(2.718281828)},
        ValueCase{"ln 0.0000005", "", kUndefined}, ValueCase{"ln 0", "", kUndefined},
        ValueCase{"log(-10)", "", kUndefined}, ValueCase{"exp 100", "", std::exp(100.0)},
        ValueCase{"exp 100.5", "", kUndefined}, ValueCase{"|x-5|", "x=2", 3.0},
        // Trigonometry and its inverses.
        ValueCase{"sin 30" DEG, "", std::sin(30 * 0.017453292)},
        ValueCase{"tan 1.570796327", "", kUndefined}, ValueCase{"tan 1", "", std::tan(1.0)},
        ValueCase{"cot 0", "", kUndefined}, ValueCase{"cot 1", "", 1 / std::tan(1.0)},
        ValueCase{"sec 1", "", 1 / std::cos(1.0)}, ValueCase{"csc 0", "", kUndefined},
        ValueCase{"arcsin 1.5", "", kUndefined}, ValueCase{"arccos 0.5", "", std::acos(0.5)},
        ValueCase{"arcsec 0.5", "", kUndefined}, ValueCase{"arcsec 2", "", std::acos(0.5)},
        ValueCase{"arccsc(-2)", "", std::asin(-0.5)}, ValueCase{"arccot 0", "", 1.570796327},
        ValueCase{"sin" SUP "-1" SUB " 1", "", std::asin(1.0)},
        ValueCase{"cos" SUP "-1" SUB " 0.9", "", std::acos(0.9)},
        ValueCase{"(cos 0.9)" SUP "-1" SUB, "", 1 / std::cos(0.9)},
        ValueCase{"(sec 2)" SUP "-1" SUB, "", std::cos(2.0)}));

INSTANTIATE_TEST_SUITE_P(
    Integrals, IntegratesTo,
    ::testing::Values(
        ValueCase{INTEGRAL("1", "x dx", "0"), "", 0.5},
        ValueCase{INTEGRAL("2", "x dx", "2"), "", 0.0},
        ValueCase{INTEGRAL("1", "x" SUP "3" SUB "dx", "-1"), "", 0.0},
        ValueCase{INTEGRAL("0", "x dx", "1"), "", -0.5},
        // Oscillating integrands, whole periods cancelling to exactly 0.
        ValueCase{INTEGRAL("10" PI, "sin x dx", "0"), "", 0.0},
        ValueCase{INTEGRAL("2" PI, "cos(50x)dx", "0"), "", 0.0},
        ValueCase{INTEGRAL("1", "cos(50x)dx", "0"), "", std::sin(50.0) / 50},
        ValueCase{INTEGRAL("1", "sin(1000x)dx", "0"), "", (1 - std::cos(1000.0)) / 1000},
        ValueCase{INTEGRAL("20" PI, "(sin x)" SUP "2" SUB "dx", "0"), "", 10 * kPi},
        // Singularities that still leave an area: at an end, at both, inside the range.
        ValueCase{INTEGRAL("1", FRAC("1", ROOT("x")) "dx", "0"), "", 2.0},
        ValueCase{INTEGRAL("1", "ln x dx", "0"), "", -1.0},
        ValueCase{INTEGRAL("1", "x" SUP "-0.9" SUB "dx", "0"), "", 10.0},
        ValueCase{INTEGRAL("1", FRAC("1", ROOT("1-x" SUP "2" SUB)) "dx", "-1"), "", kPi},
        ValueCase{INTEGRAL("1", FRAC("1", ROOT("|x|")) "dx", "-1"), "", 4.0},
        ValueCase{INTEGRAL("3", FRAC("1", ROOT("|x-1|")) "dx", "0"), "", 2 + 2 * std::sqrt(2.0)},
        ValueCase{INTEGRAL("1", FRAC("sin x", "x") "dx", "-1"), "", 1.8921661407343660},
        // Infinite limits, in either place.
        ValueCase{INTEGRAL(INF, "e" SUP "-x" SUB "dx", "0"), "", 1.0},
        ValueCase{INTEGRAL(INF, FRAC("1", "x" SUP "2" SUB) "dx", "1"), "", 1.0},
        ValueCase{INTEGRAL(INF, "x" SUP "-1.1" SUB "dx", "1"), "", 10.0},
        ValueCase{INTEGRAL(INF, FRAC("1", "1+x" SUP "2" SUB) "dx", "-" INF), "", kPi},
        ValueCase{INTEGRAL(INF, FRAC("e" SUP "-x" SUB, ROOT("x")) "dx", "0"), "", std::sqrt(kPi)},
        ValueCase{INTEGRAL("0", "e" SUP "x" SUB "dx", "-" INF), "", 1.0},
        ValueCase{INTEGRAL("0", "e" SUP "-x" SUB "dx", INF), "", -1.0},
        // Divergent integrals have no value, whether the areas would cancel or not.
        ValueCase{INTEGRAL("1", FRAC("1", "x") "dx", "0"), "", kUndefined},
        ValueCase{INTEGRAL("1", FRAC("1", "x") "dx", "-1"), "", kUndefined},
        ValueCase{INTEGRAL("1", FRAC("1", "x" SUP "2" SUB) "dx", "-1"), "", kUndefined},
        ValueCase{INTEGRAL("1", "x" SUP "-1.1" SUB "dx", "0"), "", kUndefined},
        ValueCase{INTEGRAL("3", FRAC("1", "x-1") "dx", "0"), "", kUndefined},
        ValueCase{INTEGRAL(PI, "tan x dx", "0"), "", kUndefined},
        ValueCase{INTEGRAL(INF, FRAC("1", "x") "dx", "1"), "", kUndefined},
        ValueCase{INTEGRAL(INF, "sin x dx", "0"), "", kUndefined},
        // An integrand without values on a stretch of the range has no integral there.
        ValueCase{INTEGRAL("1", ROOT("x") "dx", "-1"), "", kUndefined},
        // An integral inside another, and one inside another that never settles.
        ValueCase{INTEGRAL("1", INTEGRAL("1", "xy dy", "0") "dx", "0"), "", 0.25},
        ValueCase{INTEGRAL("1", INTEGRAL("x", "y dy", "0") "dx", "0"), "", 1.0 / 6},
        ValueCase{INTEGRAL("1", INTEGRAL("1", FRAC("1", "xy") "dy", "0") "dx", "0"), "", kUndefined},
        ValueCase{INTEGRAL("b", "dx", "a"), "a=1,b=4", 3.0},
        ValueCase{INTEGRAL("b", "dx", "0"), "", kUndefined},  // b has no value
        // The variable of integration gets its former value back.
        ValueCase{INTEGRAL("1", "x dx", "0") "+x", "x=5", 5.5}));

TEST(EvaluateTree, ClearsTheFlagAndReevaluates) {
    FormulaContext context;
    ExprTree tree = parse_formula(context, FRAC("1", "x"));
    context.variables['x' - 'a'] = 0.0;
    EXPECT_EQ(evaluate_tree(context, *tree), 0.0);
    EXPECT_TRUE(context.undefined);
    context.variables['x' - 'a'] = 4.0;
    EXPECT_DOUBLE_EQ(evaluate_tree(context, *tree), 0.25);
    EXPECT_FALSE(context.undefined);
}

TEST(BindFormulaVariables, ReadsItemsAndRemovesBlanks) {
    FormulaContext context;
    std::string binding = " x = 2 , Y=-3.5e1,q,7=1,z=abc ";
    bind_formula_variables(context, binding);
    EXPECT_EQ(binding, "x=2,Y=-3.5e1,q,7=1,z=abc");
    EXPECT_EQ(context.variables['x' - 'a'], 2.0);
    EXPECT_EQ(context.variables['y' - 'a'], -35.0);
    EXPECT_EQ(context.variables['z' - 'a'], 0.0);
    EXPECT_EQ(context.variables['q' - 'a'], kUndefinedMarker);
    EXPECT_EQ(context.variables['a' - 'a'], kUndefinedMarker);

    std::string empty;
    bind_formula_variables(context, empty);
    for (double slot : context.variables) EXPECT_EQ(slot, kUndefinedMarker);
}

TEST(EvaluateFormula, ReportsSyntaxErrorsApartFromUndefinedValues) {
    FormulaContext context;
    std::string binding = "x=1";
    context.undefined = true;
    EXPECT_EQ(evaluate_formula(context, "", binding), 0.0);
    EXPECT_TRUE(context.syntax_error);
    EXPECT_FALSE(context.undefined);

    EXPECT_EQ(evaluate_formula(context, "x+", binding), 0.0);
    EXPECT_TRUE(context.syntax_error);
    EXPECT_FALSE(context.undefined);

    binding = "x = 3, y = 1";
    EXPECT_EQ(evaluate_formula(context, "x" SUP "2" SUB "+y", binding), 10.0);
    EXPECT_FALSE(context.syntax_error);
    EXPECT_EQ(binding, "x=3,y=1");
}

}  // namespace
}  // namespace qx::expr
