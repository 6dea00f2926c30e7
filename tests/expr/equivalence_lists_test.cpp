// Verdicts of sameantideriv, samelist and samenumber on answers as a student types them,
// with the grade a teacher would give; the random tests at several seeds, which must agree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/equivalence.h"
#include "expr_test_helpers.h"

namespace qx::expr {
namespace {

using testing::visible;

#define PI "~"
#define PM "\xA4"

struct Pair {
    std::string first;
    std::string second;
    bool same;
};

using RandomPairTest = bool (*)(FormulaContext&, RandomGenerator&, std::string_view, std::string_view);

void expect_verdicts_at_every_seed(RandomPairTest test, const std::vector<Pair>& pairs) {
    for (const Pair& p : pairs) {
        for (std::uint32_t seed : {1u, 77u, 4242u, 31337u, 900001u}) {
            FormulaContext context;
            RandomGenerator random;
            random.seed(seed);
            EXPECT_EQ(test(context, random, p.first, p.second), p.same)
                << visible(p.first) << "  vs  " << visible(p.second) << "  seed " << seed;
        }
    }
}

TEST(EquivalenceLists, SameantiderivAcceptsAnyConstantDifference) {
    expect_verdicts_at_every_seed(sameantideriv, {
        {FRAC("x" SUP "2" SUB, "2") "+C", FRAC("x" SUP "2" SUB, "2"), true},
        {FRAC("x" SUP "2" SUB, "2") "+C", FRAC("x" SUP "2" SUB, "2") "+5", true},
        {FRAC("x" SUP "2" SUB, "2") "+ c", FRAC("x" SUP "2" SUB "+1", "2") "+K", true},
        {"C+5+x", "x", true},
        {"-k+x" SUP "3" SUB, "x" SUP "3" SUB, true},
        {"ln|x|+C", "ln|x|+ln 2", true},
        {"ln(2x)", "ln x", true},
        {"sin" SUP "2" SUB "x", "-cos" SUP "2" SUB "x", true},
        {"-" FRAC("cos(2x)", "2"), "sin" SUP "2" SUB "x", true},
        {FRAC("(x+1)" SUP "2" SUB, "2"), FRAC("x" SUP "2" SUB, "2") "+x", true},
        {"e" SUP "x" SUB "+1000", "e" SUP "x" SUB, true},
        // C is still a constant when it is not added alone, as long as x is the variable.
        {"x+" FRAC("C", "2"), "x", true},
        // k a constant of the problem, t the variable.
        {FRAC("kt" SUP "2" SUB, "2") "+C", FRAC("kt" SUP "2" SUB, "2"), true},
        // A formula in k keeps k its variable.
        {FRAC("k" SUP "2" SUB, "2") "+C", FRAC("k" SUP "2" SUB, "2") "-3", true},
        {"C", "5", true},
    });
}

TEST(EquivalenceLists, SameantiderivRefusesDifferencesThatVary) {
    expect_verdicts_at_every_seed(sameantideriv, {
        {"x" SUP "2" SUB, FRAC("x" SUP "3" SUB, "3"), false},
        {FRAC("x" SUP "2" SUB, "2") "+C", FRAC("x" SUP "2" SUB, "2") "+x", false},
        {"sin x+C", "cos x", false},
        // The constant is a constant, not a factor or an argument that can be chosen away.
        {FRAC("x" SUP "2" SUB, "2") "+Cx", FRAC("x" SUP "2" SUB, "2"), false},
        {ROOT("x+C"), ROOT("x"), false},
        {"k", FRAC("k" SUP "2" SUB, "2"), false},
        // The domains must agree as sameexpres requires: ln x has no values left of 0.
        {"ln x+C", "ln|x|", false},
        // One constant throughout, not one on each side of 0.
        {"arctan x", "-arctan" FRAC("1", "x"), false},
        {"x+C", "x+(", false},
    });
}

TEST(EquivalenceLists, SamelistComparesValuesWithTheirCounts) {
    expect_verdicts_at_every_seed(samelist, {
        {"x = 1 or x = 3", "3, 1", true},
        {"x=" PM "2", "-2; 2", true},
        {"1" PM ROOT("2"), "1-" ROOT("2") ", 1+" ROOT("2"), true},
        {PM "4", "X = 4 AND X = -4", true},
        {"x" SUB "1" SUP " = 2, x" SUB "2" SUP " = 3", "3 and 2", true},
        {"{1, 3}", "3 or 1", true},
        {FRAC("1", "2") ", 0.5", "0.5 and " FRAC("1", "2"), true},
        {"sin x, cos x", "cos x; sin x", true},
        {"2x+2, x", "x, 2(x+1)", true},
        {"1, 3,", "1, 3", true},
        {"2, 2", "2", false},
        {"1, 2, 2", "1, 1, 2", false},
        {"1, 2", "1, 3", false},
        {PM "2", "2", false},
        // A comma always separates: 1,5 is the two items 1 and 5, never one and a half.
        {"1,5", "1.5", false},
        {"1,5", "5 or 1", true},
        // Commas inside a bracket or an exponent separate nothing, and so do not read.
        {"(1, 2)", "1, 2", false},
        {"x =", "1", false},
        {"", "", false},
        {"1, (", "1", false},
    });
}

struct NumberCase {
    std::string first;
    std::string second;
    double tolerance;
    bool same;
};

TEST(EquivalenceLists, SamenumberWithinTheTolerance) {
    const std::vector<NumberCase> cases = {
        // Tolerance 0 is exact: equal values however written, a rounded decimal is not.
        {"1/2", "0.5", 0, true},
        {"0.333", FRAC("1", "3"), 0, false},
        {"1/3", "0.333333333333333", 0, false},
        {ROOT("8"), "2" ROOT("2"), 0, true},
        {"5" FACT, "120", 0, true},
        {ROOT("2") CDOT ROOT("2"), "2", 0, true},
        {"0.1+0.2", "0.3", 0, true},
        {"sin" PI, "0", 0, true},
        {"sin 30" DEG, FRAC("1", "2"), 0, true},
        {"arccot 1", FRAC(PI, "4"), 0, true},
        {FRAC("1", "2") "ln 4", "ln 2", 0, true},
        {"2" PI, "6.283185307179586", 0, true},
        {"2" PI, "6.28318530718", 0, false},
        {PI, "3.141592654", 0, false},
        {"2e", "5.43656365691809", 0, true},
        {"-3", "-3.0", 0, true},
        {"1.6" CDOT "10" SUP "-19" SUB, "1.6" CDOT "10" SUP "-19" SUB, 0, true},
        {"1.6" CDOT "10" SUP "-19" SUB, "1.7" CDOT "10" SUP "-19" SUB, 0, false},
        {"100", "100.9", 0, false},
        // A tolerance is a distance, its end included.
        {"0.333", FRAC("1", "3"), 0.001, true},
        {"1.3", "1.2", 0.1, true},
        {"1.31", "1.2", 0.1, false},
        {"100", "100.9", 1, true},
        // Not one number: a letter (E is a letter, e is Euler's number), infinity, no value,
        // two numbers, a negative tolerance.
        {"x", "x", 0, false},
        {"E", "2.718281828459045", 1, false},
        {INF, "1000000", 0, false},
        {FRAC("1", "0"), "1", 1, false},
        {"2, 3", "2", 1, false},
        {"1", "1", -1, false},
    };
    for (const NumberCase& c : cases) {
        FormulaContext context;
        EXPECT_EQ(samenumber(context, c.first, c.second, c.tolerance), c.same)
            << visible(c.first) << "  vs  " << visible(c.second) << "  within " << c.tolerance;
    }
}

}  // namespace
}  // namespace qx::expr
