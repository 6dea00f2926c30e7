// The equivalence tests on tables of math texts: each row holds two texts and the verdict
// the test gives. Random test points come from a generator seeded as the tutor seeds it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <string>
#include <vector>

#include "expr/equivalence.h"
#include "expr_test_helpers.h"

namespace qx::expr {
namespace {

using testing::visible;

#define MATRIX(rows) "\x81" rows "\x82"
#define PROTECTED(x) "\x85" x "\x86"
#define SYSTEM(rows) "\x0E\x81" rows "\x82\x0F"

struct PairCase {
    std::string first;
    std::string second;
    bool expected;
};

using PairTest = bool (*)(FormulaContext&, std::string_view, std::string_view);
using RandomPairTest = bool (*)(FormulaContext&, RandomGenerator&, std::string_view, std::string_view);

void expect_pairs(PairTest test, const std::vector<PairCase>& cases) {
    for (const PairCase& c : cases) {
        FormulaContext context;
        EXPECT_EQ(test(context, c.first, c.second), c.expected) << visible(c.first) << "  vs  " << visible(c.second);
    }
}

// Each row is tried under several seeds: the verdicts must not depend on the points drawn.
void expect_random_pairs(RandomPairTest test, const std::vector<PairCase>& cases) {
    for (const PairCase& c : cases) {
        for (std::uint32_t seed : {2u, 12345u, 987654321u}) {
            FormulaContext context;
            RandomGenerator random;
            random.seed(seed);
            EXPECT_EQ(test(context, random, c.first, c.second), c.expected)
                << visible(c.first) << "  vs  " << visible(c.second) << "  seed " << seed;
        }
    }
}

// 1+1+...+1 with `length` codes (an odd number).
std::string sum_of_ones(std::size_t length) {
    std::string text = "1";
    while (text.size() < length) text += "+1";
    return text;
}

// A matrix of `rows` by `columns` entries numbered from 1, entry number `changed` given 0.
std::string square_matrix(int rows, int columns, int changed = 0) {
    std::string text = "\x81";
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int number = r * columns + c + 1;
            text += std::to_string(number == changed ? 0 : number);
            if (c + 1 < columns) text += '\t';
        }
        if (r + 1 < rows) text += '\r';
    }
    return text + "\x82";
}

TEST(Equivalence, NearlyEqualScalesByTheFirstValue) {
    struct Case {
        double a, b;
        bool expected;
    };
    const std::vector<Case> cases = {
        {500, 500.9, true}, {500, 501.5, false}, {5, 5.009, true},   {5, 5.02, false},
        {1, 1.005, true},   {0, 1e-9, false},    {0.5, 0.5009, true}, {0.5, 0.502, false},
        {1e-9, 2e-9, false}, {0, 1e-7, false},   {-3, -3.001, true},  {100, 100.9, true},
        {0, 1e-15, true},   {6.67e-11, 6e-11, false}, {1e-9, 1.0009e-9, true}, {1, 1.02, false},
        {1e6, 1000999, true}, {1e6, 1002000, true}, {999999, 1000999, false},
    };
    for (const Case& c : cases) EXPECT_EQ(nearly_equal(c.a, c.b), c.expected) << c.a << " " << c.b;
    // The scale comes from the first value: 9.99 scales by 10, 10.01 by 100.
    EXPECT_FALSE(nearly_equal(9.99, 10.02));
    EXPECT_TRUE(nearly_equal(10.02, 9.99));
}

// The scale is the first of 1e-11, 1e-10, ... (each ten times the last) not below |a|; the
// comparison must pick it for every magnitude, at and beside each step and beyond the last.
TEST(Equivalence, NearlyEqualScaleIsTheFirstStepNotBelowTheValue) {
    const auto stepped = [](double a, double b) {
        double scale = 1e-11;
        while (std::fabs(a) > scale) scale *= 10.0;
        return 0.001 * scale > std::fabs(a - b);
    };
    std::vector<double> values = {0.0, 5e-324, 1e-300, 1e-12, std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::infinity(), std::nan("")};
    for (double step = 1e-11; std::isfinite(step); step *= 10.0)
        for (double near : {step, std::nextafter(step, 0.0), std::nextafter(step, 1e308), step * 0.5, step * 3.7})
            values.push_back(near);
    for (double a : values) {
        for (double sign : {1.0, -1.0}) {
            // b just inside and just outside the tolerance of each candidate scale.
            for (double offset : {0.0, 0.0009, 0.0011, 0.009, 0.011, 0.09, 0.11}) {
                const double b = sign * a + offset * std::fabs(a);
                EXPECT_EQ(nearly_equal(sign * a, b), stepped(sign * a, b)) << a << " " << offset;
            }
        }
    }
}

TEST(Equivalence, MatchSetsIgnoresOrderAndDuplicates) {
    auto same = [](int x, int y) { return x == y; };
    const std::vector<int> a = {1, 1, 2};
    const std::vector<int> b = {2, 1};
    const std::vector<int> c = {1, 2, 3};
    const std::vector<int> eleven(11, 4);
    EXPECT_TRUE(match_sets(std::span<const int>(a), std::span<const int>(b), same));
    EXPECT_FALSE(match_sets(std::span<const int>(a), std::span<const int>(c), same));
    EXPECT_FALSE(match_sets(std::span<const int>(eleven), std::span<const int>(eleven), same));
}

TEST(Equivalence, StripProtectedPrefixDropsOnlyALeadingRegion) {
    EXPECT_EQ(strip_protected_prefix(PROTECTED("y =") "2x"), "2x");
    EXPECT_EQ(strip_protected_prefix("2x" PROTECTED("a")), "2x" PROTECTED("a"));
    EXPECT_EQ(strip_protected_prefix("\x85open"), "");
}

TEST(Equivalence, SameexpresComparesAtTestPoints) {
    expect_random_pairs(sameexpres, {
        {"x" SUP "2" SUB "-1", "(x-1)(x+1)", true},
        {"sin" SUP "2" SUB "x+cos" SUP "2" SUB "x", "1", true},
        {"x", "-x", false},
        {"ln x", "ln x", true},
        {"ln x", "ln(x)", true},
        {"x+1", "x+1.0001", true},
        {"x+1", "x+1.1", false},
        {FRAC("x" SUP "2" SUB "-1", "x-1"), "x+1", true},
        {"2x+3y", "3y+2x", true},
        {"2x+3y", "3x+2y", false},
        {"X+1", "1+x", true},
        {PROTECTED("y =") "2(x+1)", "2x+2", true},
        // No value at any test point: nothing shows them equal.
        {"ln(-x" SUP "2" SUB "-1)", ROOT("-1-x" SUP "2" SUB), false},
        {"3+", "3", false},
        {"x", "x)", false},
        {"", "", false},
        {"=", "=", false},
        // A text of 199 codes fits the working buffer; one of 200 does not.
        {sum_of_ones(199), sum_of_ones(199), true},
        {sum_of_ones(199) + " ", sum_of_ones(199), false},
    });
}

// Pairs that agree for positive x and not for negative x, pairs whose domains differ, and
// formulas defined only far from 0, with the verdict a mathematician gives.
TEST(Equivalence, SameexpresLooksAtBothSidesOfZero) {
    expect_random_pairs(sameexpres, {
        {ROOT("x" SUP "2" SUB), "x", false},
        {ROOT("x" SUP "2" SUB), "|x|", true},
        {"|x|", "x", false},
        {FRAC("|x|", "x"), "1", false},
        {FRAC("x", "x"), "1", true},
        {"|x|" SUP "3" SUB, "x" SUP "3" SUB, false},
        {"x|x|" SUP "2" SUB, "x" SUP "3" SUB, true},
        {ROOT("x" SUP "4" SUB), "x" SUP "2" SUB, true},
        {"tan x", FRAC("sin x", "cos x"), true},
        // A -1 on a bracketed function is a power; only on the name is it the inverse.
        {"csc x", "(sin x)" SUP "-1" SUB, true},
        {"(cos x)" SUP "-1" SUB, "sec x", true},
        {"(sin x)" SUP "-1" SUB, "arcsin x", false},
        {"sin" SUP "-1" SUB " x", "arcsin x", true},
        {"tan" SUP "-1" SUB " x", "(tan x)" SUP "-1" SUB, false},
        // Equal where both have a value, but one has values where the other has none: ln x² is
        // 2 ln |x|, not 2 ln x.
        {"ln(x" SUP "2" SUB ")", "2ln x", false},
        {"2ln x", "ln(x" SUP "2" SUB ")", false},
        {"ln(x" SUP "2" SUB ")", "2ln|x|", true},
        {"(" ROOT("x") ")" SUP "2" SUB, "x", false},
        {"(" ROOT("x" SUP "2" SUB "-1") ")" SUP "2" SUB, "x" SUP "2" SUB "-1", false},
        {"(" ROOT("x" SUP "2" SUB "-1") ")" SUP "2" SUB, "|x" SUP "2" SUB "-1|", false},
        // Gaps at single points are no difference.
        {FRAC("1", FRAC("1", "x")), "x", true},
        {"e" SUP "ln x" SUB, "x", false},
        {"ln(xy)", "ln x+ln y", false},
        {ROOT("x") ROOT("x+1"), ROOT("x" SUP "2" SUB "+x"), false},
        // Both defined on the same side only: compared there.
        {ROOT("x") "+" ROOT("x"), "2" ROOT("x"), true},
        {"ln(x-1)", "ln(x-2)", false},
        // Defined only far from 0: compared near the edge of the domain.
        {ROOT("x-30"), ROOT("x-30"), true},
        {ROOT("x-30"), ROOT("x-31"), false},
        {ROOT("x-300"), ROOT("x-301"), false},
        {ROOT("-x-40"), ROOT("-x-40"), true},
        {ROOT("x-30"), ROOT("30-x"), false},
        // A factorial has values at whole numbers: formulas with one are compared there.
        {"(n+1)" FACT, "(n+1)n" FACT, true},
        {FRAC("(n+1)" FACT, "n" FACT), "n+1", true},
        {"n" FACT, "n", false},
        {FRAC("n" FACT, "(n-2)" FACT), "n" SUP "2" SUB "-n", true},
        {FRAC("n" FACT, "(n-2)" FACT), "n" SUP "2" SUB "+n", false},
        // The tolerance stays that of nearly_equal.
        {"1000x", "1000.5x", true},
        {"1000x", "1002x", false},
    });
}

TEST(Equivalence, SamedintegralsEvaluatesIntegralsAsFormulas) {
    expect_random_pairs(samedintegrals, {
        {INTEGRAL("1", "x dx", "0"), "0.5", true},
        {INTEGRAL("2", "2x dx", "0"), "4", true},
        {INTEGRAL("1", "x dx", "0"), "1", false},
    });
}

TEST(Equivalence, SamefactorsWantsEveryFactorOfTheFirst) {
    expect_random_pairs(samefactors, {
        {"(x+1)(x-1)", "(x-1)(x+1)", true},
        {"2(x+1)", "2x+2", true},
        {"2x+2", "2(x+1)", true},
        {"x" SUP "2" SUB "-1", "(x-1)(x+1)", false},
        {"(x-1)(x+1)", "x" SUP "2" SUB "-1", false},
        {"(x+1)" SUP "2" SUB, "(x+1)(x+1)", true},
        {"-(x-2)(x+3)", "(2-x)(x+3)", true},
        {"x(x+1)", "x" SUP "2" SUB "+x", false},
        {"(x+1)(x-1)", "(x+1)(x-2)", false},
    });
}

TEST(Equivalence, SamelinequatComparesProportionalEquations) {
    expect_pairs(samelinequat, {
        {"2x+4y=6", "x+2y=3", true},
        {"x+y=1", "x+y=2", false},
        {"y=2x+1", "2x-y=-1", true},
        {"x+y", "x+y=2", false},
        {"x+y=1", "x+y+z=1", false},
        // Lines through the first test point are compared at the next one.
        {"x=1.231", "x=1.231", true},
        {"x=1.231", "2x=2.462", true},
        {"y=1.312", "x=1.231", false},
        {"x+y=2.543", "x+y=3", false},
        {"x=1.231", "x=1.231+y-1.312", false},
    });
}

TEST(Equivalence, SamelinearsysComparesReducedForms) {
    expect_pairs(samelinearsys, {
        {"x+y=3,x-y=1", "2x=4,y=1", true},
        {"x+y=3\rx-y=1", "y=1,x=2", true},
        {"x+y=3,x-y=1", "x=2,y=2", false},
        {"x+y=3", "2x+2y=6", true},
        {"x+y=3", "x+y=4", false},
        {"x+y=3,2x+2y=6", "x+y=3", true},
        {"x+y=3,x-y=1", "x+z=3,x-z=1", false},
        {"x+y=3,x-y", "x+y=3", false},
        {"x+y=3,,", "x+y=3", true},
        // Decimal coefficients leave rounding behind when rows cancel; it is not a pivot.
        {"0.1x+0.2y=0.3,0.3x+0.6y=0.9", "x+2y=3", true},
        {"0.7x+0.1y=0.8,0.3x+0.9y=1.2,x+y=2", "x=1,y=1", true},
        {"x/3+y/7=10/21,x+y=2", "x=1,y=1", true},
        // Typed with the editor's system template, on lines of their own, or with commas.
        {SYSTEM("x+y=3\rx-y=1"), SYSTEM("x+y=3\rx-y=1"), true},
        {SYSTEM("x+y=3\rx-y=1"), "x=2,y=1", true},
        {"y=1\r2x=4", SYSTEM("x+y=3\rx-y=1"), true},
        {SYSTEM(" x + y = 3 \r x - y = 1 "), "x-y=1\nx+y=3", true},
        {SYSTEM("x+y=3\rx-y=1"), SYSTEM("x=1\ry=2"), false},
        {SYSTEM("x+y+z=6\rx-y=0\rz=2"), "x=2, y=2, z=2", true},
        // The empty slot of the template's second row adds no equation.
        {SYSTEM("x+y=3\r\x1C"), "x+y=3", true},
        {"x+y=3, ,x-y=1", "x=2,y=1", true},
        // An equation that is not linear does not read as the line through its samples.
        {"x" SUP "2" SUB "=1", "x=1", false},
        {"xy=1,x=1", "x=1,y=1", false},
        {"2(x+y)=6,x=2", "x=2,y=1", true},
    });
}

TEST(Equivalence, ConstantListsCompareTheNumbersOfTexts) {
    expect_pairs(sameconstants, {
        {"x=3 or x=-2", "x=-2, x=3", true},
        {"x=3", "x=4", false},
        {"y = 2x + 3", "y=2x+3", true},
        // A constant runs as far as the finder reads: 3+2 is one constant, 5.
        {"y=2x+3", "y=3+2x", false},
        {"x", "y", false},
        {"1;2;3;4;5;6;7;8;9;10", "10;9;8;7;6;5;4;3;2;1", true},
        {"1;2;3;4;5;6;7;8;9;10;11", "1;2;3;4;5;6;7;8;9;10;11", false},
        {"x - y = 5", "5", true},
    });
    expect_pairs(samepoints, {
        {"(1,2)", "(1, 2)", true},
        {"(1,2)", "(2,1)", false},
        {"P(" FRAC("1", "2") ", 3)", "(0.5,3)", true},
        {"(1,2", "(1,2)", false},
        {"1,2", "1,2", false},
        // Only the first point is read.
        {"(1,2) and (3,4)", "(1,2)", true},
    });
    expect_pairs(samematrix, {
        {MATRIX("1\t2\r3\t4"), MATRIX("1\t2\r3\t4"), true},
        {"(" MATRIX("1\t-2\r3\t4") ")", MATRIX("1\t-2\r3\t4"), true},
        {MATRIX("1\t2\r3\t4"), MATRIX("1\t2\r4\t3"), false},
        {MATRIX("1\t2\r3"), MATRIX("1\t2\r3\t4"), false},
        {MATRIX(FRAC("1", "2") "\t0"), MATRIX("0.5\t0"), true},
        // The shape counts as well as the entries.
        {MATRIX("1\t2\r3\t4"), MATRIX("1\t2\t3\t4"), false},
        {MATRIX("1\t2\t3\t4"), MATRIX("1\r2\r3\r4"), false},
        // Empty rows and cells at the end are no part of the shape.
        {MATRIX("1\t2\r3\t4"), MATRIX("1\t2\r3\t4\r\t"), true},
        {square_matrix(4, 5), square_matrix(4, 5), true},
        {square_matrix(4, 5), square_matrix(5, 4), false},
        {square_matrix(10, 10), square_matrix(10, 10), true},
        {square_matrix(10, 10), square_matrix(10, 10, 57), false},
        {square_matrix(11, 2), square_matrix(11, 2), false},
        {"A = [" MATRIX("2\t-1") "]", "(" MATRIX(" 2 \t - 1 ") ")", true},
        // Entries are formulas: with letters, they are compared at fixed settings.
        {MATRIX("2x\ty\r1\t0"), MATRIX("x+x\ty\r1\t0"), true},
        {MATRIX("x\ty"), MATRIX("y\tx"), false},
        {MATRIX("1\t\x1C"), MATRIX("1\t\x1C"), true},
        {MATRIX("\x1C\t1"), MATRIX("\x1C\t1"), false},
        {MATRIX(INTEGRAL("1", "x dx", "0") "\t1"), MATRIX("0.5\t1"), true},
        // Without a matrix structure the numbers are compared in order.
        {"(1, 2, 3)", "(1; 2; 3)", true},
        {"(1, 2, 3)", "(3, 2, 1)", false},
        {"(1, 2, 3)", MATRIX("1\t2\t3"), false},
    });
}

TEST(Equivalence, FirstConstantTextIsWhatCleancKeeps) {
    FormulaContext context;
    EXPECT_EQ(first_constant_text(context, "x = 2*3.5 units"), "2*3.5");
    EXPECT_EQ(first_constant_text(context, PROTECTED("12") "x = 4"), "4");
    EXPECT_EQ(first_constant_text(context, "no numbers"), "");
    EXPECT_EQ(first_constant_text(context, "- then 7"), "7");
}

TEST(Equivalence, SameintervalsJoinsTouchingIntervals) {
    expect_pairs(sameintervals, {
        {"[1,2)[2,3]", "[1,3]", true},
        {"(1,2)(2,3)", "(1,3)", false},
        {"(-" INF ",3)", "(-1000000,3)", true},
        {"[1,2]U(1,3)", "[1,3)", true},
        {"(1,3)", "(1,3]", false},
        {"(1,2]U[2,3)", "(1,3)", true},
        {"(2,3)U(0,1)", "(0,1)U(2,3)", true},
        {"(0,5)U(1,2)", "(0,5)", true},
        {"(" FRAC("1", "2") ",1)", "(0.5, 1)", true},
        {"(1,2", "(1,2)", false},
        {"(1 2)", "(1 2)", false},
        {"(1,y)", "(1,y)", false},
        {"no interval", "", true},
    });
}

TEST(Equivalence, SameinequalComparesSolutionSets) {
    expect_pairs(sameinequal, {
        {"x>3", "3<x", true},
        {"x&3", "3!x", true},
        {"x>3", "x&3", false},
        {"5>x>3", "3<x<5", true},
        {"x<2 or x>5", "x>5 or x<2", true},
        {"x<2 or x>5", "x<2", false},
        {"x<2 or x>5", "x<2, x>5", true},
        {"x<-1", "-1>x", true},
        {"x<1+1", "x<2", true},
        {"All", "all real numbers", true},
        {"all", "x<3", false},
        {"null", "NULL", true},
        {"x=3", "x=3", false},
        {"x<3", "x<3 or x>4", false},
        {"x<", "x<", false},
    });
}

// Inequalities are solved before their solution sets are compared.
TEST(Equivalence, SameinequalSolvesLinearInequalities) {
    expect_pairs(sameinequal, {
        {"-x>-3", "x<3", true},
        {"2x>6", "x>3", true},
        {"2x>6", "x<3", false},
        {"-2x&4", "x!-2", true},
        {"-2x&4", "x<-2", false},
        {"3x+1<7", "x<2", true},
        {"7>3x+1", "x<2", true},
        {"x-1<2x+3", "x>-4", true},
        {FRAC("x", "2") "<1", "x<2", true},
        {FRAC("-x", "3") "!1", "x&-3", true},
        {"-6<-2x<4", "-2<x<3", true},
        {"1<2x-1!5", "1<x!3", true},
        {"2x<2 or -x<-5", "x>5 or x<1", true},
        {"x>1 and x<3", "1<x<3", true},
        {"x<2 or x<3", "x<3", true},
        // x >= 1/3 or x < 1/3 holds for every x: the same set as "all".
        {"3x&1 or x<1/3", "all", true},
        {"3x&1, x<" FRAC("1", "3"), "-1000000<x<1000000", true},
        {"x<" FRAC("1", "3"), "x<0.3334", true},
        {"x<" FRAC("1", "3"), "x<0.34", false},
        {"2<x<1", "3<x<2", true},
        // Not linear in x, or not about x: no reading.
        {"x" SUP "2" SUB "<4", "-2<x<2", false},
        {"3<5", "3<5", false},
        {"y<3", "y<3", false},
        // Each side is a formula of its own: brackets do not pair across a relation.
        {"1)+(2<x", "x>3", false},
        {"(x<3)", "x<3", false},
    });
}

TEST(Equivalence, IsreducedTestsForCommonFactors) {
    struct Case {
        std::string text;
        bool expected;
    };
    const std::vector<Case> cases = {
        {FRAC("6", "8"), false},
        {FRAC("3", "4"), true},
        {"5", true},
        {"", true},
        {FRAC("x" SUP "2" SUB "+2x+1", "x+1"), false},
        {FRAC("x" SUP "2" SUB "-1", "x-1"), false},
        {FRAC("x+1", "x-1"), true},
        {FRAC("2x", "4"), false},  // 2 divides both
        {"-3/4", true},
        {FRAC("x" SUP "2" SUB "+1", "x" SUP "3" SUB "+x"), false},
        {FRAC("x" SUP "2" SUB "+1", "x" SUP "3" SUB "+2"), true},
        {FRAC("0", "5"), false},
        {FRAC("0", "1"), true},
        {FRAC("x", "y"), true},
        {FRAC("1", "x" SUP "8" SUB), true},
        {"3/", false},
    };
    for (const Case& c : cases) {
        FormulaContext context;
        EXPECT_EQ(isreduced(context, c.text), c.expected) << visible(c.text);
    }
}

}  // namespace
}  // namespace qx::expr

namespace qx::expr {
namespace {

// Texts of random codes drawn from the ones the tests read (brackets, relations, structure
// codes, digits, letters) go through every test without harm; the verdicts do not matter.
TEST(Equivalence, ArbitraryTextsAreJudgedSafely) {
    const std::string alphabet = std::string("0123456789.,;=<>!&+-*/^()[]{}|xyaelnos ") + SUP SUB "\x1D\xDB\xDD\x40\xFB\xFD\x81\x82\r\t\x85\x86\xBA\\~";
    RandomGenerator pick;
    pick.seed(7);
    for (int round = 0; round < 400; ++round) {
        std::string texts[2];
        for (std::string& text : texts) {
            const int length = pick.next() % 40;
            for (int i = 0; i < length; ++i) text += alphabet[static_cast<std::size_t>(pick.next()) % alphabet.size()];
        }
        FormulaContext context;
        RandomGenerator random;
        random.seed(static_cast<std::uint32_t>(round));
        sameexpres(context, random, texts[0], texts[1]);
        samefactors(context, random, texts[0], texts[1]);
        samelinequat(context, texts[0], texts[1]);
        samelinearsys(context, texts[0], texts[1]);
        sameconstants(context, texts[0], texts[1]);
        samepoints(context, texts[0], texts[1]);
        samematrix(context, texts[0], texts[1]);
        sameintervals(context, texts[0], texts[1]);
        sameinequal(context, texts[0], texts[1]);
        isreduced(context, texts[0]);
        first_constant_text(context, texts[1]);
    }
}

}  // namespace
}  // namespace qx::expr
