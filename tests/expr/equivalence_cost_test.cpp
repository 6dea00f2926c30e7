// What a long typed answer costs the comparisons: a student may type a thousand codes, and a
// grading routine may compare them in a loop, so one comparison must stay within a few
// milliseconds of processor time whatever the answer's shape.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "expr/equivalence.h"
#include "expr_test_helpers.h"
#include "platform/processor_clock.h"

namespace qx::expr {
namespace {

// Far above what any comparison takes (a fraction of a millisecond in a plain build, a few in
// a sanitized one), far below the seconds of a comparison whose work grows with the answer.
constexpr double kMostSecondsPerCall = 0.05;
// Each comparison's text buffer ends at one of these lengths; an answer just within it is
// read whole, which is the costliest case. 999 codes is the longest text of all.
constexpr int kLengths[] = {199, 499, 999};

// `times` copies of `open`, then `core`, then `times` copies of `close`.
std::string nested(const std::string& open, const std::string& core, const std::string& close, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += open;
    text += core;
    for (int i = 0; i < times; ++i) text += close;
    return text;
}

// As many copies of `piece` as leave room for `last` within `length` codes, then `last`.
std::string repeated(const std::string& piece, const std::string& last, int length) {
    std::string text;
    while (static_cast<int>(text.size() + piece.size() + last.size()) <= length) text += piece;
    return text + last;
}

struct Shape {
    const char* name;
    std::function<std::string(int)> make;  // an answer of at most the given length
};

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = {
        {"sum", [](int n) { return repeated("x+", "x", n); }},
        {"products", [](int n) { return repeated("(x+1)(x-2)", "", n); }},
        {"brackets", [](int n) { return nested("(", "x", ")", (n - 1) / 2); }},
        {"functions", [](int n) { return nested("sin(", "x", ")", (n - 1) / 5); }},
        {"fractions", [](int n) { return nested("\x1D\xDB", "x", "\xDD/\xDBx\xDD", (n - 1) / 7); }},
        {"powers", [](int n) { return nested("x" SUP, "x", SUB, (n - 1) / 3); }},
        {"roots", [](int n) { return nested("\x40\xFB", "x", "\xFD", (n - 1) / 3); }},
        {"mixed", [](int n) { return repeated("sin(x)" SUP "2" SUB "+" ROOT("x+1") "-ln(x)/x+", "1", n); }},
        {"factorials", [](int n) { return repeated("x" FACT "+", "1", n); }},
        {"numbers", [](int n) { return repeated("12.5, ", "3", n); }},
        {"point", [](int n) { return "(" + repeated("1, ", "2", n - 2) + ")"; }},
        {"intervals", [](int n) { return repeated("(1, 2) U ", "[3, 4]", n); }},
        {"equation", [](int n) { return repeated("x+y+", "x=1", n); }},
        {"system", [](int n) { return repeated("x+2y=1\r", "x-y=0", n); }},
        {"inequality", [](int n) { return repeated("x>1 and ", "x<2", n); }},
        {"matrix", [](int n) { return "\x81" + repeated("x+1\t", "x", n - 2) + "\x82"; }},
        {"quotient", [](int n) { return "\x1D\xDB" + repeated("(x+1)", "", n / 2 - 3) + "\xDD/\xDB" +
                                        repeated("(x+2)", "", n / 2 - 3) + "\xDD"; }},
    };
    return all;
}

using Comparison = std::function<void(FormulaContext&, RandomGenerator&, const std::string&, const std::string&)>;

struct Named {
    const char* name;
    Comparison compare;
};

// Integrals are evaluated by their own routine, whose cost has its own tests.
const Named kComparisons[] = {
    {"sameexpres", [](auto& c, auto& r, auto& a, auto& b) { sameexpres(c, r, a, b); }},
    {"samefactors", [](auto& c, auto& r, auto& a, auto& b) { samefactors(c, r, a, b); }},
    {"samelinequat", [](auto& c, auto&, auto& a, auto& b) { samelinequat(c, a, b); }},
    {"samelinearsys", [](auto& c, auto&, auto& a, auto& b) { samelinearsys(c, a, b); }},
    {"sameconstants", [](auto& c, auto&, auto& a, auto& b) { sameconstants(c, a, b); }},
    {"samepoints", [](auto& c, auto&, auto& a, auto& b) { samepoints(c, a, b); }},
    {"samematrix", [](auto& c, auto&, auto& a, auto& b) { samematrix(c, a, b); }},
    {"sameintervals", [](auto& c, auto&, auto& a, auto& b) { sameintervals(c, a, b); }},
    {"sameinequal", [](auto& c, auto&, auto& a, auto& b) { sameinequal(c, a, b); }},
    {"isreduced", [](auto& c, auto&, auto& a, auto&) { isreduced(c, a); }},
    {"cleanc", [](auto& c, auto&, auto& a, auto&) { first_constant_text(c, a); }},
};

TEST(EquivalenceCost, LongAnswersCostEachComparisonMilliseconds) {
    for (const Named& comparison : kComparisons) {
        for (const Shape& shape : shapes()) {
            for (int length : kLengths) {
                const std::string answer = shape.make(length);
                // The same answer is the costliest (every test point agrees); one differing at
                // the end is what a nearly right answer looks like.
                for (const std::string& other : {answer, answer + "+1"}) {
                    FormulaContext context;
                    RandomGenerator random;
                    random.seed(11);
                    const double start = platform::processor_seconds();
                    comparison.compare(context, random, answer, other);
                    const double spent = platform::processor_seconds() - start;
                    EXPECT_LT(spent, kMostSecondsPerCall)
                        << comparison.name << " of " << shape.name << ", " << answer.size() << " codes";
                }
            }
        }
    }
}

}  // namespace
}  // namespace qx::expr
