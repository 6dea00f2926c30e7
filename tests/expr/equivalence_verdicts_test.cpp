// Pairs decided as a mathematician decides them, for every comparison built-in: what a
// student might type against the stored answer, with the verdict a teacher would give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/equivalence.h"
#include "expr_test_helpers.h"

namespace qx::expr {
namespace {

using testing::visible;

#define MATRIX(rows) "\x81" rows "\x82"
#define SYSTEM(rows) "\x0E\x81" rows "\x82\x0F"
#define SLOT "\x1C"
#define PI "~"
#define NE "\xA2"
#define PM "\xA4"

struct Pair {
    std::string first;
    std::string second;
    bool same;
};

using PairTest = bool (*)(FormulaContext&, std::string_view, std::string_view);
using RandomPairTest = bool (*)(FormulaContext&, RandomGenerator&, std::string_view, std::string_view);

void expect_verdicts(PairTest test, const std::vector<Pair>& pairs) {
    for (const Pair& p : pairs) {
        FormulaContext context;
        EXPECT_EQ(test(context, p.first, p.second), p.same) << visible(p.first) << "  vs  " << visible(p.second);
    }
}

void expect_random_verdicts(RandomPairTest test, const std::vector<Pair>& pairs) {
    for (const Pair& p : pairs) {
        for (std::uint32_t seed : {1u, 77u, 4242u, 31337u}) {
            FormulaContext context;
            RandomGenerator random;
            random.seed(seed);
            EXPECT_EQ(test(context, random, p.first, p.second), p.same)
                << visible(p.first) << "  vs  " << visible(p.second) << "  seed " << seed;
        }
    }
}

TEST(EquivalenceVerdicts, Sameexpres) {
    expect_random_verdicts(sameexpres, {
        {"(x+1)" SUP "2" SUB, "x" SUP "2" SUB "+2x+1", true},
        {"(x+1)" SUP "2" SUB, "x" SUP "2" SUB "+x+1", false},
        {"x" SUP "2" SUB "+1", "x" SUP "2" SUB, false},
        {"x" SUP "3" SUB "-8", "(x-2)(x" SUP "2" SUB "+2x+4)", true},
        {"sin(2x)", "2sin x cos x", true},
        {"cos(2x)", "1-2sin" SUP "2" SUB "x", true},
        {"cos(2x)", "2cos x", false},
        {ROOT("x" SUP "2" SUB "+1"), "x+1", false},
        {"|x-1|", "|1-x|", true},
        {"log(100x)", "2+log x", true},
        {"ln" FRAC("x", "2"), "ln x-ln 2", true},
        {"2" SUP "x" SUB "2" SUP "x" SUB, "4" SUP "x" SUB, true},
        {FRAC("x" SUP "2" SUB "-4", "x+2"), "x-2", true},
        {"xy", "x+y", false},
        {"1000x" SUP "2" SUB "+1", "1000x" SUP "2" SUB, false},
        // Large values near 0.5 must not hide a difference of 1.
        {FRAC("1", "x-0.5") "+1", FRAC("1", "x-0.5"), false},
        {FRAC("1", "(x-0.5)" SUP "2" SUB), FRAC("1", "(x-0.5)" SUP "2" SUB) "+1", false},
        {FRAC("100", ROOT("1-x" SUP "2" SUB)), FRAC("100", ROOT("1-x" SUP "2" SUB)) "+1", false},
        {"x+1000", "x+1001", false},
        {"tan(" PI "x)", "tan(" PI "x)+1", false},
    });
}

// Differences that show only far from 0, and formulas whose domain is far from 0 or narrow:
// the test points reach beyond 1000, and the domain is searched near its edge.
TEST(EquivalenceVerdicts, SameexpresReachesFarAndFindsNarrowDomains) {
    expect_random_verdicts(sameexpres, {
        {"|x-50|", "50-x", false},
        {"|x+30|", "x+30", false},
        {"|x-50|", "|50-x|", true},
        {"|x-400|", "400-x", false},
        {"|x+200|", "-x-200", false},
        {ROOT("x-300"), ROOT("x-300"), true},
        {ROOT("x-300"), ROOT("x-301"), false},
        {"ln(x-5000)", "ln(x-5000)", true},
        {ROOT("x-5000"), ROOT("x-5001"), false},
        {ROOT("0.0001-x" SUP "2" SUB), ROOT("0.0001-x" SUP "2" SUB), true},
        {ROOT("0.0001-x" SUP "2" SUB), ROOT("(0.01-x)(0.01+x)"), true},
        {ROOT("0.0001-x" SUP "2" SUB), "0.01" ROOT("1-10000x" SUP "2" SUB), true},
        {ROOT("0.0001-x" SUP "2" SUB), ROOT("0.0002-x" SUP "2" SUB), false},
        {FRAC("-x", ROOT("0.0001-x" SUP "2" SUB)), FRAC("-x", ROOT("0.0001-x" SUP "2" SUB)), true},
        {FRAC("-x", ROOT("0.0001-x" SUP "2" SUB)), FRAC("x", ROOT("0.0001-x" SUP "2" SUB)), false},
        {"arcsin 10x", "arcsin(10x)", true},
        {"arcsin 10x", "arccos 10x", false},
        {FRAC("10", ROOT("1-100x" SUP "2" SUB)), "10(1-100x" SUP "2" SUB ")" SUP "-" FRAC("1", "2") SUB, true},
        {"arccos(1000x)", FRAC(PI, "2") "-arcsin(1000x)", true},
        {ROOT("1-4x" SUP "2" SUB), ROOT("1-2x") ROOT("1+2x"), true},
        {ROOT("1-4x" SUP "2" SUB), ROOT("(1-2x)(1+2x)"), true},
    });
}

// A power after a function's bracket is a power of its value.
TEST(EquivalenceVerdicts, SameexpresReadsAPowerAfterTheBracketAsThePowerOfTheValue) {
    expect_random_verdicts(sameexpres, {
        {"sin(x)" SUP "2" SUB, "(sin x)" SUP "2" SUB, true},
        {"sin(x)" SUP "2" SUB "+cos(x)" SUP "2" SUB, "1", true},
        {"ln(x)" SUP "2" SUB, "ln x ln x", true},
        {"ln(x)" SUP "2" SUB, "ln(x" SUP "2" SUB ")", false},
        {"cos(2x)" SUP "3" SUB, "cos 2x cos 2x cos 2x", true},
        {"sin(x)" SUP "-1" SUB, "csc x", true},
    });
}

// The domains must agree, not only the values where both have one, on either side of 0.
TEST(EquivalenceVerdicts, SameexpresComparesDomains) {
    expect_random_verdicts(sameexpres, {
        {"ln(x(x-1)(x-2))", "ln x+ln(x-1)+ln(x-2)", false},
        {"ln(x(x-1))", "ln x+ln(x-1)", false},
        {ROOT("x(x-1)"), ROOT("x") ROOT("x-1"), false},
        {"ln|x(x+1)|", "ln|x|+ln|x+1|", true},
        {"ln(x(x+1))", "ln|x|+ln|x+1|", false},
        {ROOT("x+1") ROOT("x-1"), ROOT("x" SUP "2" SUB "-1"), false},
        {"|x+y|", "|x|+|y|", false},
        {ROOT("xy"), ROOT("x") ROOT("y"), false},
        // A limit of the arithmetic is no domain: e^1370 overflows, e^-20 is too small a divisor.
        {"e" SUP "x" SUB "e" SUP "-x" SUB, "1", true},
        {"x e" SUP "x" SUB, FRAC("x", "e" SUP "-x" SUB), true},
        {"e" SUP "x" SUP "2" SUB SUB "e" SUP "-x" SUP "2" SUB SUB, "1", true},
        {"ln(e" SUP "x" SUB ")", "x", true},
    });
}

// Values are compared in the grading band at every magnitude; rounding noise that a formula's
// own arithmetic makes, as in x - x or sin²x + cos²x - 1, and the parser's rounded π, is no
// difference.
TEST(EquivalenceVerdicts, SameexpresComparesSmallValuesRelatively) {
    expect_random_verdicts(sameexpres, {
        {"10" SUP "-10" SUB "x", "0", false},
        {"6.67" CDOT "10" SUP "-11" SUB FRAC("xy", "z" SUP "2" SUB), "6.67" CDOT "10" SUP "-11" SUB FRAC("xy", "z"), false},
        {"6.67" CDOT "10" SUP "-11" SUB FRAC("xy", "z" SUP "2" SUB), "6.67" CDOT "10" SUP "-11" SUB "xyz" SUP "-2" SUB, true},
        {"6.626" CDOT "10" SUP "-34" SUB "x", "6.626" CDOT "10" SUP "-33" SUB "x", false},
        {"x", "x+0.000001", false},
        {"x-x", "0", true},
        {"x-x", "10" SUP "-15" SUB, false},
        {"sin" SUP "2" SUB "x+cos" SUP "2" SUB "x-1", "0", true},
        {"(x+1)" SUP "2" SUB "-x" SUP "2" SUB "-2x-1", "0", true},
        {"x" SUP "10" SUB "+1-x" SUP "10" SUB, "1", true},
        {"(a+b)(a-b)", "a" SUP "2" SUB "-b" SUP "2" SUB, true},
        {"sin 1000x", "sin(1000x+2" PI ")", true},
        {"sin 1000x", "sin(1000(x+2" PI "))", true},
        {"sin 1000x", "-sin(1000x+" PI ")", true},
        {"sin 1000x", "sin(1000x+0.01)", false},
        {"sin(" PI "x)", "-sin(" PI "(x+1))", true},
    });
}

// Formulas with a factorial are compared at whole numbers, beyond 12 too.
TEST(EquivalenceVerdicts, SameexpresComparesFactorialsAtWholeNumbers) {
    expect_random_verdicts(sameexpres, {
        {FRAC("(n+1)" FACT, "n" FACT), "n+1", true},
        {FRAC("(n+2)" FACT, "n" FACT), "(n+1)(n+2)", true},
        {FRAC("(n+2)" FACT, "n" FACT), "(n+1)(n+3)", false},
        {"n(n-1)" FACT, "n" FACT, true},
        {"(n-15)" FACT, "(n-15)" FACT, true},
        {"(n-14)(n-15)" FACT, "(n-14)" FACT, true},
        {"(n-15)" FACT, "(n-16)" FACT, false},
        {"(n-30)" FACT, "(n-30)" FACT, true},
        {FRAC("n" FACT, "k" FACT "*(n-k)" FACT), FRAC("n" FACT, "(n-k)" FACT "*k" FACT), true},
        {FRAC("n" FACT, "k" FACT "*(n-k)" FACT), FRAC("n" FACT, "k" FACT "*(n-k+1)" FACT), false},
    });
}

// Inside the comparisons a factorial has values up to 170!, so formulas whose factorials are all
// of arguments above 13 have test points; `evaluate` keeps its limit of 13! after a comparison.
TEST(EquivalenceVerdicts, ComparisonsTakeFactorialsBeyondThirteen) {
    expect_random_verdicts(sameexpres, {
        {FRAC("(n+20)" FACT, "(n+19)" FACT), "n+20", true},
        {FRAC("(n+20)" FACT, "(n+19)" FACT), "n+19", false},
        {FRAC("(n+30)" FACT, "(n+28)" FACT), "(n+29)(n+30)", true},
        {"(n+15)" FACT, "(n+15)(n+14)" FACT, true},
        {"(n+15)" FACT, "(n+16)" FACT, false},
        {FRAC("(2n+14)" FACT, "(2n+13)" FACT), "2n+14", true},
    });
    expect_random_verdicts(samefactors, {
        {"(n+1)(n+20)" FACT, "(n+20)" FACT "*(n+1)", true},
        {"(n+1)(n+20)" FACT, "n(n+20)" FACT "+(n+20)" FACT, false},
    });
    expect_random_verdicts(sameantideriv, {
        {FRAC("(n+20)" FACT, "(n+19)" FACT) "+C", "n+25", true},
        {FRAC("(n+20)" FACT, "(n+19)" FACT), "2n", false},
        {FRAC("(n+2)" FACT, "(n+1)" FACT) "+C", "n+5", true},
        {"n" FACT "+k", FRAC("(n+1)" FACT, "n+1"), true},
    });
    expect_random_verdicts(samelist, {
        {FRAC("(n+20)" FACT, "(n+19)" FACT) ", 1", "1, n+20", true},
        {FRAC("(n+20)" FACT, "(n+19)" FACT) ", 1", "1, n+19", false},
    });
    FormulaContext context;
    RandomGenerator random;
    EXPECT_TRUE(sameexpres(context, random, "14" FACT, "87178291200"));
    std::string binding;
    evaluate_formula(context, "14" FACT, binding);
    EXPECT_TRUE(context.undefined);
}

TEST(EquivalenceVerdicts, Samedintegrals) {
    expect_random_verdicts(samedintegrals, {
        {INTEGRAL("2", "x" SUP "2" SUB "dx", "0"), FRAC("8", "3"), true},
        {INTEGRAL(PI, "sin x dx", "0"), "2", true},
        {INTEGRAL("2", FRAC("1", "x") "dx", "1"), "ln 2", true},
        {INTEGRAL("1", "x dx", "0"), INTEGRAL("1", "2x dx", "0"), false},
        {INTEGRAL("1", "x" SUP "3" SUB "dx", "-1"), "0", true},
        {INTEGRAL("2", "x dx", "0"), "2.1", false},
        {INTEGRAL("1", "x" SUP "2" SUB "dx", "0"), "0.3334", true},
        {INTEGRAL("1", "x" SUP "2" SUB "dx", "0"), "0.34", false},
        {INTEGRAL("1", "(x+1)dx", "0"), "1.5", true},
        {INTEGRAL("0", "x dx", "2"), "-2", true},
        {INTEGRAL("1", "0dx", "0"), "0", true},
        {INTEGRAL("3", "2 dx", "1"), "4", true},
        {INTEGRAL("1", "e" SUP "x" SUB "dx", "0"), "e-1", true},
        {INTEGRAL("1", "e" SUP "x" SUB "dx", "0"), "e", false},
        {INTEGRAL("4", ROOT("x") "dx", "0"), FRAC("16", "3"), true},
        // The markup's differential sign reads as the typed dx.
        {INTEGRAL("2", "x" SUP "2" SUB "\xD2" "x", "0"), INTEGRAL("2", "x" SUP "2" SUB "dx", "0"), true},
        {INTEGRAL("2", "x" SUP "2" SUB " \xD2" "x", "0"), FRAC("8", "3"), true},
        // Oscillating integrands.
        {INTEGRAL("10" PI, "sin x dx", "0"), "0", true},
        {INTEGRAL("1", "cos(50x)dx", "0"), FRAC("sin 50", "50"), true},
        {INTEGRAL("1", "cos(50x)dx", "0"), "0", false},
        {INTEGRAL("20" PI, "(sin x)" SUP "2" SUB "dx", "0"), "10" PI, true},
        // Improper integrals that have a value: a singularity at an end or inside, an
        // infinite limit.
        {INTEGRAL("1", FRAC("1", ROOT("x")) "dx", "0"), "2", true},
        {INTEGRAL("1", FRAC("1", ROOT("x")) "dx", "0"), "2.1", false},
        {INTEGRAL("1", "ln x dx", "0"), "-1", true},
        {INTEGRAL("8", FRAC("1", ROOT("|x|")) "dx", "-1"), "2+2" ROOT("8"), true},
        {INTEGRAL(INF, "e" SUP "-x" SUB "dx", "0"), "1", true},
        {INTEGRAL(INF, FRAC("1", "x" SUP "2" SUB) "dx", "1"), "1", true},
        {INTEGRAL(INF, FRAC("1", "x" SUP "2" SUB) "dx", "1"), INTEGRAL("1", FRAC("1", ROOT("x")) "dx", "0") "-1", true},
        {INTEGRAL(INF, FRAC("1", "1+x" SUP "2" SUB) "dx", "-" INF), PI, true},
        {INTEGRAL(INF, "e" SUP "-2x" SUB "dx", "0"), "1", false},
        // A divergent integral has no value: it matches nothing, not 0, not itself.
        {INTEGRAL("1", FRAC("1", "x") "dx", "-1"), "0", false},
        {INTEGRAL("1", FRAC("1", "x") "dx", "0"), "0", false},
        {INTEGRAL("1", FRAC("1", "x") "dx", "0"), INTEGRAL("1", FRAC("1", "x") "dx", "0"), false},
        {INTEGRAL(INF, FRAC("1", "x") "dx", "1"), INF, false},
        {"0", INTEGRAL("1", FRAC("1", "x" SUP "2" SUB) "dx", "-1"), false},
        // With a letter in a limit, compared at the test points.
        {INTEGRAL("a", "x dx", "0"), FRAC("a" SUP "2" SUB, "2"), true},
        {INTEGRAL("a", "x dx", "0"), "a" SUP "2" SUB, false},
        {INTEGRAL("1", "ax dx", "0"), FRAC("a", "2"), true},
    });
}

TEST(EquivalenceVerdicts, Samefactors) {
    expect_random_verdicts(samefactors, {
        {"(x-2)(x+3)", "(x+3)(x-2)", true},
        {"x(x-1)", "(x-1)x", true},
        {"x(x-1)", "x" SUP "2" SUB "-x", false},
        {"3(x-1)(x+1)", "(3x-3)(x+1)", true},
        {"(x-1)" SUP "2" SUB, "(x-1)(x-1)", true},
        {"(2x-2)(x+1)", "2(x-1)(x+1)", true},
        {"(x-2)(x+2)", "(x-2)(x+3)", false},
        {"x" SUP "2" SUB "(x+1)", "x x(x+1)", true},
        {"(x+1)" SUP "2" SUB "(x-1)", "(x+1)(x" SUP "2" SUB "-1)", false},
        {"1-x", "-(x-1)", true},
        {"2x+2", "2(x+1)", true},
        {"xy", "yx", true},
        {"(x+y)(x-y)", "x" SUP "2" SUB "-y" SUP "2" SUB, false},
        {"(x+1)(x+1)(x+1)", "(x+1)" SUP "3" SUB, true},
        {"(x+1)(x+2)", "(x+1)(x+2)+1", false},
        // Factors in any letter, or in several, are told from constants.
        {"(a+1)(a-1)", "(a-1)(a+1)", true},
        {"(a+1)(a-1)", "a" SUP "2" SUB "-1", false},
        {"(y-2)(y+2)", "y" SUP "2" SUB "-4", false},
        {"(2t+1)(t-5)", "2t" SUP "2" SUB "-9t-5", false},
        {"(2t+1)(t-5)", "(t-5)(2t+1)", true},
        {"(x-y)" SUP "2" SUB, "x" SUP "2" SUB "-2xy+y" SUP "2" SUB, false},
        {"(x-y)" SUP "2" SUB, "(y-x)(y-x)", true},
        {"3(a-b)(a+b)", "(3a-3b)(a+b)", true},
        {"(x-2y+z)(x+y)", "x" SUP "2" SUB "-xy+xz-2y" SUP "2" SUB "+yz", false},
        // Large coefficients and irrational roots.
        {"(x-100)(x+200)", "x" SUP "2" SUB "+100x-20000", false},
        {"(x-100)(x+200)", "(x+200)(x-100)", true},
        {"(x-1000)(x+2000)", "x" SUP "2" SUB "+1000x-2000000", false},
        {"(100x-1)(x+1)", "100x" SUP "2" SUB "+99x-1", false},
        {"(x-" ROOT("2") ")(x+" ROOT("2") ")", "x" SUP "2" SUB "-2", false},
        {"(x-" ROOT("2") ")(x+" ROOT("2") ")", "(x+" ROOT("2") ")(x-" ROOT("2") ")", true},
        {"(x-3-" ROOT("2") ")(x-3+" ROOT("2") ")", "x" SUP "2" SUB "-6x+7", false},
        // A constant may stand in a denominator, on either side.
        {FRAC("(x+1)(x-2)", "3"), FRAC("1", "3") "(x+1)(x-2)", true},
        {FRAC("1", "3") "(x+1)(x-2)", FRAC("(x+1)(x-2)", "3"), true},
        {FRAC("1", "2") "(x+1)", FRAC("x+1", "2"), true},
        {FRAC("x+1", "2"), FRAC("1", "2") "(x+1)", true},
        {FRAC("(x+1)(x-2)", "3"), FRAC("x" SUP "2" SUB "-x-2", "3"), false},
        {FRAC("x+1", "(x-1)(x+2)"), FRAC("x+1", "(x+2)(x-1)"), true},
        {FRAC("x+1", "(x-1)(x+2)"), FRAC("x+1", "x" SUP "2" SUB "+x-2"), false},
        // Factors that are not polynomials.
        {"(x+1)e" SUP "x" SUB, "e" SUP "x" SUB "(x+1)", true},
        {"(x+1)e" SUP "x" SUB, "xe" SUP "x" SUB "+e" SUP "x" SUB, false},
        {"(x-1)ln x", "ln x(x-1)", true},
    });
}

TEST(EquivalenceVerdicts, Samelinequat) {
    expect_verdicts(samelinequat, {
        {"y=3x-2", "3x-y=2", true},
        {"y=3x-2", "y=3x+2", false},
        {"y=2x", "2y=4x", true},
        {"x=3", "2x=6", true},
        {"y=-x+4", "x+y-4=0", true},
        {"x+y=4", "x-y=4", false},
        {"y=" FRAC("x", "2") "+1", "2y=x+2", true},
        {"y=0.5x+1", "x-2y=-2", true},
        {"3x+4y=12", "y=3-0.75x", true},
        {"3x+4y=12", "y=3+0.75x", false},
        {"x+y=1", "y+x=1", true},
        {"x+y=1", "1=x+y", true},
        {"y=x", "y=-x", false},
        {"2x=1", "x=0.5", true},
        {"y=2x+1", "y=2x", false},
    });
}

TEST(EquivalenceVerdicts, Samelinearsys) {
    expect_verdicts(samelinearsys, {
        {"x+y=5,x-y=1", "x=3,y=2", true},
        {"x+y=5,x-y=1", "y=2,x=3", true},
        {"x+y=5,x-y=1", "x=2,y=3", false},
        {"2x+3y=7,4x+6y=14", "2x+3y=7", true},
        {"x+y+z=6,x-y=0,y-z=0", "x=2,y=2,z=2", true},
        {"x+2y=4", "2x+4y=8", true},
        {"x+y=3,x-y=1", "x+y=3,x-y=1,x=2", true},
        {"x=1,y=2", "x=1,y=2,z=3", false},
        {"y=2x+1,y=-x+4", "x=1,y=3", true},
        {"y=2x+1,y=-x+4", "x=1,y=3.1", false},
        {FRAC("x", "2") "+" FRAC("y", "3") "=2,x-y=-1", "x=2,y=3", true},
        // A system without a solution is not the same as one with solutions.
        {"x+y=2,x+y=3", "x+y=2", false},
        {"x+y=2", "x+y=2,x+y=3", false},
        {"x+y=2,x+y=3", "x+y=5,x+y=6", true},
        {"x+y=3,x-y=1", "x+y=3", false},
        // What Tab or Enter leaves at the end of the editor's template, and a row of it left
        // empty, adds no equation; the cells of a row make one equation.
        {SYSTEM("x+y=3\rx-y=1\t" SLOT), "x=2,y=1", true},
        {SYSTEM("x+y=3\t" SLOT "\rx-y=1\r"), SYSTEM("x+y=3\rx-y=1"), true},
        {SYSTEM("x+y\t=3\rx-y\t=1"), "x=2,y=1", true},
        {SYSTEM("x+y=3\r" SLOT), "x+y=3", true},
        {SYSTEM("x+y=3\r" SLOT), SYSTEM("x+y=3\rx-y=1"), false},
        {SYSTEM("x+" SLOT "=3\rx-y=1"), SYSTEM("x+y=3\rx-y=1"), false},
    });
}

TEST(EquivalenceVerdicts, Sameconstants) {
    expect_verdicts(sameconstants, {
        {"x=2 or x=-3", "x=-3 or x=2", true},
        {"x=2, x=-3", "x=2", false},
        {"1, 2, 3", "3, 2, 1", true},
        {"x=" FRAC("1", "2"), "x=0.5", true},
        {"x=2", "x=2.0001", true},
        {"x=2", "x=2.1", false},
        {"x=5", "", false},
        {"x=-2", "x=2", false},
        {"x=3, x=3", "x=3", true},
        {"x=" ROOT("2"), "x=1.41421", true},
        {"x=" PI, "x=3.1416", true},
        {"x=2 and y=3", "y=3, x=2", true},
        {"x=-1", "x=-1", true},
        {"x=" FRAC("3", "4"), "x=0.75", true},
        {"x=" FRAC("3", "4"), "x=0.7", false},
        // The brackets of a list only separate its numbers; a bracket round one number groups it.
        {"{1, 2}", "{1, 2}", true},
        {"{1, 2}", "2 and 1", true},
        {"(1, 2)", "[2; 1]", true},
        {"{1, 2}", "{1, 3}", false},
        {"{" FRAC("1", "2") ", -" ROOT("2") "}", "0.5, -1.41421", true},
        {"((1, 2), (3, 4))", "1, 2, 3, 4", true},
        {"(3)", "3", true},
        {"[-4]", "[-4]", true},
        {"x=(-4)", "x=-4", true},
        {"(x=3)", "x=3", true},
        {"2(3+1)", "8", true},
        {"{1,000}", "1000", true},
        // A plus-or-minus sign gives two numbers.
        {"x=" PM "3", "x=3 or x=-3", true},
        {PM "3", "-3, 3", true},
        {PM "3", "3", false},
        {"x=2" PM ROOT("3"), "x=2+" ROOT("3") ", x=2-" ROOT("3"), true},
        {"x=2" PM ROOT("3"), "x=2+" ROOT("3"), false},
        {PM "1, " PM "2", "1, -1, 2, -2", true},
    });
}

TEST(EquivalenceVerdicts, Samepoints) {
    expect_verdicts(samepoints, {
        {"(1,2)", "(1.0,2.0)", true},
        {"(-1,3)", "(-1, 3)", true},
        // Only the first point is read: what follows it changes nothing.
        {"(1,2) 7", "(1,2)", true},
        {"(1,2)", "(1,2) and (3,4)", true},
        {"(" FRAC("1", "2") ",-3)", "(0.5,-3)", true},
        {"(1,2)", "(1,2,3)", false},
        {"(1,2,3)", "(1,2,3)", true},
        {"(2,1)", "(1,2)", false},
        {"((1),2)", "(1,2)", true},
        {"(" ROOT("2") "," PI ")", "(1.41421,3.14159)", true},
        {"P = (1, 2)", "(1,2)", true},
        {"(1,2).", "(1,2)", true},
        {"(1,2) and (3,4)", "(1,2) and (3,4)", true},
        {"x=1, y=2", "(1,2)", false},
        {"(1-3, 2)", "(-2,2)", true},
    });
}

TEST(EquivalenceVerdicts, Samematrix) {
    expect_verdicts(samematrix, {
        {MATRIX("1\t2\r3\t4"), MATRIX("1\t2\r3\t4"), true},
        {MATRIX("1\t2\r3\t4"), MATRIX("1\t2\r3\t4") " 7", false},
        {MATRIX("1\t2\r3\t4") "7", MATRIX("1\t2\r3\t4"), false},
        {"(" MATRIX("1\t2\r3\t4") ")", "(" MATRIX("1\t2\r3\t4") ") 5", false},
        {MATRIX("1\t2\r3\t4"), MATRIX("1\t3\r2\t4"), false},
        {MATRIX(FRAC("1", "2") "\t0\r0\t1"), MATRIX("0.5\t0\r0\t1"), true},
        {MATRIX("-1\t2"), MATRIX("-1\t2"), true},
        {MATRIX("1\t2\t3"), MATRIX("1\t2"), false},
        {MATRIX("1\t0\t0\r0\t1\t0\r0\t0\t1"), MATRIX("1\t0\t0\r0\t1\t0\r0\t0\t1"), true},
        {MATRIX("2\t4"), MATRIX("2\t4.0001"), true},
        {MATRIX("1\t2\r3\t4"), MATRIX("1\t2\r3\t5"), false},
        {MATRIX("x\t1"), MATRIX("x\t1"), true},
        {MATRIX("1\r2"), MATRIX("1\t2"), false},
        {MATRIX("0\t0\r0\t0"), MATRIX("0\t0\r0\t0"), true},
        {MATRIX("1-1\t2"), MATRIX("0\t2"), true},
        {MATRIX("1\t2\r3\t4") ".", MATRIX("1\t2\r3\t4"), true},
        // Empty cells and rows at the end, as a Tab or Enter at the end of the editor's template
        // or a template row left empty leave them, are no part of the matrix, on either side.
        {"(" MATRIX("1\t2\r3\t4\t" SLOT) ")", "(" MATRIX("1\t2\r3\t4") ")", true},
        {MATRIX("1\t2\r3\t4\r"), MATRIX("1\t2\r3\t4"), true},
        {MATRIX("1\t2\t" SLOT "\r3\t4\t" SLOT), MATRIX("1\t2\r3\t4"), true},
        {MATRIX("1\t2\r3\t4"), MATRIX("1\t2\r3\t4\t" SLOT "\r"), true},
        {MATRIX("1\t2\r" SLOT), MATRIX("1\t2"), true},
        {MATRIX("1\t2\r" SLOT), MATRIX("1\t2\r3\t4"), false},
        // An empty cell or row is not 0, and one before a filled one stays.
        {MATRIX("1\t2\r3\t4\r"), MATRIX("1\t2\r3\t4\r0\t0"), false},
        {MATRIX("1\t" SLOT "\r3\t4"), MATRIX("1\t0\r3\t4"), false},
        {MATRIX(SLOT "\t1"), MATRIX("0\t1"), false},
        {MATRIX("1\t2\r\r3\t4"), MATRIX("1\t2\r3\t4"), false},
        {MATRIX(SLOT "\r" SLOT), MATRIX(SLOT "\r" SLOT), false},
    });
}

TEST(EquivalenceVerdicts, Sameintervals) {
    expect_verdicts(sameintervals, {
        {"[0,2" PI ")", "[0,6.28319)", true},
        {"(1,2) 7", "(1,2)", false},
        {"(1,2)", "(1,2)7", false},
        {"(-" INF ",2]", "(-" INF ", 2]", true},
        {"(-" INF ",2]", "(-" INF ",2)", false},
        {"[1,3]", "[1,2]U[2,3]", true},
        {"[1,3]", "[1,2)U(2,3]", false},
        {"(0,1)U(1,2)", "(0,2)", false},
        {"[0,1]U[2,3]", "[2,3]U[0,1]", true},
        {"(" FRAC("1", "2") ",3)", "(0.5,3)", true},
        {"[1,5]", "[1,4]U[3,5]", true},
        {"[1,5]", "[1,4]U[4.5,5]", false},
        {"(2," INF ")", "(2," INF ")U(3,4)", true},
        {"(1,2]", "[1,2)", false},
        {"(1,2)", "(1,2)U(3,4)", false},
        {"(1,2)U(3,4)", "(1,2) U (3,4)", true},
    });
}

TEST(EquivalenceVerdicts, Sameinequal) {
    expect_verdicts(sameinequal, {
        {"2x+1>5", "x>2", true},
        {"-3x!6", "x&-2", true},
        {"-3x!6", "x!-2", false},
        {FRAC("x", "2") "&1", "x&2", true},
        {"5-x<2", "x>3", true},
        {"x<1 or x>3", "x>3 or x<1", true},
        {"1!x<4", "x&1 and x<4", true},
        {"-2<x<5", "-2<x and x<5", true},
        {"x>2", "x>2.0001", true},
        {"x>2", "x>2.1", false},
        {"3(x-1)>6", "x>3", true},
        {"2x-4&0", "x&2", true},
        {"x<2", "x!2", false},
        {"x>-1", "-x<1", true},
        {"4>2x", "x<2", true},
        // x != 3 is x < 3 or x > 3; with other relations it cuts their interval.
        {"x" NE "3", "x<3 or x>3", true},
        {"x" NE "3", "x<3", false},
        {"2x" NE "6", "x" NE "3", true},
        {"x" NE "3", "x" NE "-3", false},
        {"x>1 and x" NE "3", "1<x<3 or x>3", true},
        {"x&3 and x" NE "3", "x>3", true},
        {"-5<x" NE "0", "-5<x<0 or x>0", true},
        // Where x cancels the relation holds for every x or for none.
        {"x+1>x", "x+1>x", true},
        {"x+1>x", "all real numbers", true},
        {"2(x+1)&2x", "x<1 or x&1", true},
        {"x>x+1", "x>x+1", true},
        {"x>x+1", "null", true},
        {"x>x+1", "x+1>x", false},
        {"2x!2x", "all", true},
        {"2x<2x", "no solution", true},
        {"x" NE "x", "2<x<1", true},
        {"x+1>x", "x>0", false},
        // Relations typed from the keyboard.
        {"x>=3", "x&3", true},
        {"x=>3", "3<=x", true},
        {"x=<-1", "x!-1", true},
        {"x!=2", "x<>2", true},
        {"x!=2", "x" NE "2", true},
        {"1<=x<=4", "1!x!4", true},
        {"x>=3", "x>3", false},
    });
}

TEST(EquivalenceVerdicts, Isreduced) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {FRAC("2", "4"), false},
        {FRAC("1", "2"), true},
        {FRAC("4", "2"), false},
        {FRAC("x+2", "x" SUP "2" SUB "-4"), false},
        {FRAC("x+1", "x+2"), true},
        {FRAC("x", "x" SUP "2" SUB "+x"), false},
        {FRAC("x" SUP "2" SUB "+1", "x+1"), true},
        {FRAC("2x+2", "x+1"), false},
        {FRAC(PI, "2"), true},
        {FRAC("3" PI, "4"), true},
        {FRAC("2" PI, "4"), false},
        {FRAC(PI, PI), false},
        {FRAC("2" PI, "3"), true},
        {FRAC("x-1", "1-x"), false},
        {FRAC("6", "9"), false},
        {FRAC("7", "9"), true},
        {FRAC("x" SUP "2" SUB "-1", "x" SUP "2" SUB "+2x+1"), false},
        {FRAC("x" SUP "2" SUB, "x"), false},
        {FRAC("3x", "6x"), false},
        {FRAC("1", "x+1"), true},
        // A whole number that divides every coefficient of both is a common factor.
        {FRAC("2x", "4"), false},
        {FRAC("2x+4", "6"), false},
        {FRAC("2x+3", "6"), true},
        {FRAC("6x" SUP "2" SUB "-9", "3x"), false},
        {FRAC("4", "2x+6"), false},
        {FRAC("3", "2x+6"), true},
        {FRAC("-2", "4x"), false},
        // Letters and roots: only what both hold is shared.
        {FRAC("x", "y"), true},
        {FRAC("xy", "y" SUP "2" SUB), false},
        {FRAC("a+b", "a-b"), true},
        {FRAC("a" SUP "2" SUB "-b" SUP "2" SUB, "a+b"), false},
        {FRAC("x" SUP "2" SUB "-xy", "x" SUP "2" SUB "-y" SUP "2" SUB), false},
        {FRAC("x+y", "x" SUP "2" SUB "+y" SUP "2" SUB), true},
        {FRAC(ROOT("2"), "2"), true},
        {FRAC("3" ROOT("2"), "4"), true},
        {FRAC("2" ROOT("3"), "6"), false},
        {FRAC(ROOT("8"), "4"), false},
        {FRAC(ROOT("6"), ROOT("3")), false},
        {FRAC(ROOT("3"), ROOT("2")), true},
        {FRAC("1+" ROOT("5"), "2"), true},
        {FRAC("1", "x" SUP "8" SUB), true},
        {FRAC("x" SUP "3" SUB, "x" SUP "5" SUB), false},
        {FRAC("t" SUP "2" SUB "-4", "t" SUP "2" SUB "+4t+4"), false},
        {FRAC("x" SUP "4" SUB "-1", "x" SUP "3" SUB "+x"), false},
        {FRAC("x" SUP "4" SUB "-16", "x" SUP "3" SUB "+x"), true},
        {FRAC("sin x", "x"), true},
        {FRAC("2sin x", "sin x"), false},
        // Typed on one line, and after a minus sign.
        {"2x/4", false},
        {"(2x+4)/6", false},
        {"x/y", true},
        {"-" FRAC("2", "4"), false},
        {"-" FRAC("3", "4"), true},
        // A decimal, or a fraction inside, is not a fraction in lowest terms.
        {FRAC("0.5", "3"), false},
        {FRAC(FRAC("1", "2"), "3"), false},
    };
    for (const auto& [text, reduced] : cases) {
        FormulaContext context;
        EXPECT_EQ(isreduced(context, text), reduced) << visible(text);
    }
}

TEST(EquivalenceVerdicts, EqAndTheSetComparisons) {
    const std::vector<std::tuple<double, double, bool>> reals = {
        {1000, 1000.5, true}, {0.1, 0.1001, true}, {0.1, 0.102, false}, {3, 3.001, true},
        {-2, 2, false},       {0, 1e-9, false},    {1e-9, 0, false},     {0, 0.001, false},
        {123456, 123500, true}, {2.5, 2.6, false}, {-7, -7.0001, true}, {1e-4, 2e-4, false},
        {42, 42, true},       {0.5, -0.5, false},  {99, 100, false},
    };
    for (const auto& [a, b, same] : reals) EXPECT_EQ(nearly_equal(a, b), same) << a << " vs " << b;

    auto equal_reals = [](double a, double b) { return nearly_equal(a, b); };
    const std::vector<std::tuple<std::vector<double>, std::vector<double>, bool>> real_sets = {
        {{1, 2, 3}, {3, 2, 1}, true},   {{1, 2}, {1, 2, 3}, false}, {{1, 1, 2}, {1, 2}, true},
        {{0.5}, {0.5001}, true},        {{}, {}, true},             {{-1, 1}, {1, 1}, false},
    };
    for (const auto& [a, b, same] : real_sets)
        EXPECT_EQ(match_sets(std::span<const double>(a), std::span<const double>(b), equal_reals), same);

    auto equal_ints = [](int a, int b) { return a == b; };
    const std::vector<std::tuple<std::vector<int>, std::vector<int>, bool>> int_sets = {
        {{1, 2, 3}, {3, 1, 2}, true}, {{1, 2}, {1, 3}, false}, {{5}, {5, 5}, true}, {{0}, {}, false},
    };
    for (const auto& [a, b, same] : int_sets)
        EXPECT_EQ(match_sets(std::span<const int>(a), std::span<const int>(b), equal_ints), same);

    auto equal_strings = [](const std::string& a, const std::string& b) { return a == b; };
    const std::vector<std::tuple<std::vector<std::string>, std::vector<std::string>, bool>> string_sets = {
        {{"a"}, {"A"}, false}, {{"x", "y"}, {"y", "x"}, true}, {{"red"}, {"red "}, false},
    };
    for (const auto& [a, b, same] : string_sets)
        EXPECT_EQ(match_sets(std::span<const std::string>(a), std::span<const std::string>(b), equal_strings), same);
}

}  // namespace
}  // namespace qx::expr
