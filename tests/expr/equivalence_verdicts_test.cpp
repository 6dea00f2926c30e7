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
    };
    for (const auto& [text, reduced] : cases) {
        FormulaContext context;
        EXPECT_EQ(isreduced(context, text), reduced) << visible(text);
    }
}

TEST(EquivalenceVerdicts, EqAndTheSetComparisons) {
    const std::vector<std::tuple<double, double, bool>> reals = {
        {1000, 1000.5, true}, {0.1, 0.1001, true}, {0.1, 0.102, false}, {3, 3.001, true},
        {-2, 2, false},       {0, 1e-9, true},     {1e-9, 0, true},     {0, 0.001, false},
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
