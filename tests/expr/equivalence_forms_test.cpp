// The form tests as a teacher judges them: for each, texts in the asked form and texts that
// are not, the question typed back among them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/equivalence.h"
#include "expr_test_helpers.h"

namespace qx::expr {
namespace {

using testing::visible;

#define PI "~"

struct FormCase {
    std::string text;
    bool in_form;
};

using FormTest = bool (*)(FormulaContext&, std::string_view);

void expect_forms(FormTest test, const std::vector<FormCase>& cases) {
    for (const FormCase& c : cases) {
        FormulaContext context;
        EXPECT_EQ(test(context, c.text), c.in_form) << visible(c.text);
    }
}

TEST(FormTests, Isexpanded) {
    expect_forms(isexpanded, {
        {"x" SUP "3" SUB "+3x" SUP "2" SUB "+3x+1", true},
        {"x" SUP "14" SUB, true},
        {"x" SUP "2" SUB "-4x+4", true},
        {"3xy-2y+7", true},
        {"-x" SUP "2" SUB "+" FRAC("1", "2") "x", true},
        {"x/2+3", true},
        {"x" SUP "7" SUB CDOT "x" SUP "7" SUB, false},
        {"(x+3)" SUP "2" SUB, false},
        {"2(x+1)", false},
        {"-(x-1)", false},
        {"x(x+1)", false},
        {"x" SUP "2" SUB "+3x+3x+9", false},
        {"xy+yx", false},
        {"x+3+5", false},
        {FRAC("x+1", "2"), false},
        {"1/x+1", false},
        {"sin x", false},
        {"", false},
    });
}

TEST(FormTests, Isfactored) {
    expect_forms(isfactored, {
        {"7(x-5)(x+5)", true},
        {"x" SUP "2" SUB "+1", true},
        {"x" SUP "2" SUB "-2", true},
        {"(x-y)" SUP "2" SUB, true},
        {"-2x(x+1)" SUP "2" SUB, true},
        {"(2x+1)(3x-5)", true},
        {"(x+2y)(x+3y)", true},
        {"x" SUP "2" SUB "+y" SUP "2" SUB, true},
        {"a(x+y)", true},
        {"x" SUP "4" SUB "+1", true},
        {"x" SUP "8" SUB "+3", true},
        {"x" SUP "4" SUB "-10x" SUP "2" SUB "+1", true},
        {"x" SUP "6" SUB "+720x+5040", true},
        {"(x" SUP "2" SUB "+x+1)(x" SUP "2" SUB "-x+1)", true},
        {"x" SUP "4" SUB "+x" SUP "2" SUB "+1", false},
        {"12", true},
        {"(7x-35)(x+5)", false},
        {"x" SUP "2" SUB "-1", false},
        {"2x+4", false},
        {"6x" SUP "2" SUB "+11x-35", false},
        {"x" SUP "2" SUB "-10000", false},
        {"(1000x-2000)(x+1)", false},
        {"x" SUP "3" SUB "-8", false},
        {"x" SUP "4" SUB "+4", false},
        {"(x" SUP "2" SUB "-4)(x+1)", false},
        {"x" SUP "2" SUB "-2xy+y" SUP "2" SUB, false},
        {"x" SUP "2" SUB "-y" SUP "2" SUB, false},
        {"a" SUP "2" SUB "-9", false},
        {"ax+ay", false},
        {"xy+x+y+1", false},
        {FRAC("1", "2") "(x+1)", false},
        {"2" CDOT "3(x+1)", false},
    });
}

TEST(FormTests, Isonefraction) {
    expect_forms(isonefraction, {
        {FRAC("2x-3", "(x-4)(x+1)"), true},
        {"(2x-3)/(x" SUP "2" SUB "-3x-4)", true},
        {"x+1", true},
        {FRAC("5", "6"), true},
        {"-" FRAC("x+1", "x+2"), true},
        {"3" FRAC("x", "x+1"), true},
        {FRAC("x+y", "x-y"), true},
        {FRAC("1", "x-4") "+" FRAC("1", "x+1"), false},
        {FRAC("1", "2") "+" FRAC("1", "3"), false},
        {FRAC("x" SUP "2" SUB "-1", "x-1"), false},
        {FRAC("2", "4"), false},
        {FRAC("2x+2", "4x"), false},
        {"2" FRAC("x", "4"), false},
        {FRAC(FRAC("1", "x"), "x+1"), false},
        {"x/2+1", false},
        {FRAC("x" SUP "2" SUB "-y" SUP "2" SUB, "x+y"), false},
    });
}

TEST(FormTests, IsrationalizedAndIssimplestroot) {
    struct RootCase {
        std::string text;
        bool rationalized;
        bool simplest;
    };
    const std::vector<RootCase> cases = {
        {FRAC(ROOT("2"), "2"), true, true},
        {"2" ROOT("3"), true, true},
        {FRAC(ROOT("3") "+1", "2"), true, true},
        {ROOT("x" SUP "2" SUB "+1"), true, true},
        {ROOT("x"), true, true},
        {"5x", true, true},
        {ROOT("48"), true, false},
        {FRAC(ROOT("12"), "2"), true, false},
        {ROOT("8x"), true, false},
        {ROOT("x" SUP "3" SUB), true, false},
        {ROOT("x" SUP "2" SUB "+2x+1"), true, false},
        {ROOT("0.5"), true, false},
        {"16" SUP "1/4" SUB, true, false},
        {FRAC("1", ROOT("2")), false, false},
        {"1/" ROOT("2"), false, false},
        {FRAC("2", "3-" ROOT("5")), false, false},
        {FRAC("x", ROOT("x")), false, false},
        {ROOT(FRAC("1", "2")), false, false},
        {"2" SUP "-1/2" SUB, false, false},
    };
    for (const RootCase& c : cases) {
        FormulaContext context;
        EXPECT_EQ(isrationalized(context, c.text), c.rationalized) << visible(c.text);
        EXPECT_EQ(issimplestroot(context, c.text), c.simplest) << visible(c.text);
    }
}

TEST(FormTests, Isexact) {
    expect_forms(isexact, {
        {FRAC("1", "2"), true},
        {ROOT("2") "+2" PI, true},
        {"x = 3/4", true},
        {"x = 12.", true},
        {"0.5", false},
        {"0.333x", false},
        {".5", false},
        {"x = 1.25", false},
        {" ", false},
    });
}

}  // namespace
}  // namespace qx::expr
