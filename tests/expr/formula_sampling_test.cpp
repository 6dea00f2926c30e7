// Formulas sampled in blocks must behave exactly as formulas evaluated one point at a time by
// the tree walk: the same value (to the bit) or no value at every point, and, for the sampling
// of a pair, the same verdict, tally and letters afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "expr/compiled_formula.h"
#include "expr/expr.h"
#include "expr/formula_noise.h"
#include "expr/formula_points.h"
#include "expr/formula_sampling.h"
#include "expr_test_helpers.h"

namespace qx::expr {
namespace {

using testing::visible;

// Formulas in x and y built at random from every operator and function, bracketed so that
// most of them parse.
std::string random_formula(std::mt19937& random, int depth) {
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    if (depth == 0 || pick(4) == 0) {
        static const char* const kLeaves[] = {"x", "y", "x", "2", "0.5", "3", "10", "~" /* pi */, "e"};
        return kLeaves[pick(9)];
    }
    const std::string a = random_formula(random, depth - 1);
    const std::string b = random_formula(random, depth - 1);
    switch (pick(20)) {
        case 0: return "(" + a + "+" + b + ")";
        case 1: return "(" + a + "-" + b + ")";
        case 2: return "(" + a + ")(" + b + ")";
        case 3: return "(" + a + ")/(" + b + ")";
        case 4: return "(" + a + ")" SUP + b + SUB;
        case 5: return "(" + a + ")" SUP "2" SUB;
        case 6: return "\x1D\xDB" + a + "\xDD/\xDB" + b + "\xDD";  // a fraction
        case 7: return "\x40\xFB" + a + "\xFD";
        case 8: return "|" + a + "|";
        case 9: return "-(" + a + ")";
        case 10: return "(" + a + ")" FACT;
        default: {
            static const char* const kFunctions[] = {"sin", "cos", "tan", "cot", "sec", "csc", "ln",
                                                     "log", "exp", "arcsin", "arccos", "arctan",
                                                     "arccot", "arcsec", "arccsc"};
            return std::string("(") + kFunctions[pick(15)] + "(" + a + "))";
        }
    }
}

std::vector<std::string> formula_corpus() {
    std::vector<std::string> formulas = {
        "x" SUP "2" SUB "-1", "(x-1)(x+1)", FRAC("x" SUP "2" SUB "-1", "x-1"), ROOT("x-30"),
        "ln(x" SUP "2" SUB ")", "2ln x", "sin" SUP "-1" SUB " x", "(sin x)" SUP "-1" SUB,
        "tan x", "|x|" SUP "3" SUB, "2" SUP "x" SUB, "e" SUP "ln x" SUB, "x" SUP "-2" SUB,
        "(x" SUP "2" SUB ")" SUP "3" SUB, "xy+3y", "n" FACT, FRAC("1", "x-0.5"), "-x", "x",
        "3", "-100000.2345", "100000.2345(-1)", "x" SUP "1000" SUB, "(10x)" SUP "400" SUB,
    };
    std::mt19937 random(7);
    for (int n = 0; n < 3000; ++n) formulas.push_back(random_formula(random, 1 + n % 5));
    return formulas;
}

// Points near and far, at the edges of domains and at the undefined marker itself.
PointBlock random_points(std::mt19937& random, int count) {
    static const double kSpecial[] = {0.0, 1.0, -1.0, 0.5, 1e-7, -1e-7, 30.0, 1e5, -1e5, 1e300, 2.0,
                                      13.0, 12.0, kUndefinedMarker, 3.141592654 / 2,
                                      std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    std::uniform_real_distribution<double> wide(-40.0, 40.0);
    PointBlock points;
    points.count = count;
    points.marked = 0;
    for (std::size_t slot = 0; slot < points.letters.size(); ++slot) {
        // Half the slots hold numbers only, so that both ways of reading a variable are used.
        const bool numbers_only = random() % 2 == 0;
        for (double& value : points.letters[slot]) {
            const unsigned choice = random() % 4;
            value = choice == 0 ? kSpecial[random() % std::size(kSpecial)]
                    : choice == 1 ? std::round(wide(random))
                                  : wide(random);
            if (numbers_only && value == kUndefinedMarker) value = 1.5;
            if (value == kUndefinedMarker) points.marked |= 1u << slot;
        }
    }
    return points;
}

TEST(CompiledFormula, AgreesWithTheTreeWalkAtEveryPoint) {
    std::mt19937 random(11);
    int compiled = 0;
    for (const std::string& text : formula_corpus()) {
        FormulaContext context;
        ExprTree tree = parse_formula(context, text);
        if (context.syntax_error || !tree) continue;
        CompiledFormula steps;
        ASSERT_TRUE(steps.compile(*tree)) << visible(text);
        ++compiled;
        const int count = 1 + static_cast<int>(random() % kBlockPoints);
        const PointBlock points = random_points(random, count);
        PointValues values;
        steps.evaluate(points, values);
        for (int i = 0; i < count; ++i) {
            for (int slot = 0; slot < kVariableCount; ++slot)
                context.variables[static_cast<std::size_t>(slot)] =
                    points.letters[static_cast<std::size_t>(slot)][static_cast<std::size_t>(i)];
            const double expected = evaluate_tree(context, *tree);
            const auto at = static_cast<std::size_t>(i);
            ASSERT_EQ(values.defined(at), !context.undefined) << visible(text) << " at point " << i;
            if (values.defined(at)) {
                ASSERT_EQ(std::signbit(values.value[at]), std::signbit(expected)) << visible(text);
                ASSERT_EQ(values.value[at], expected) << visible(text) << " at point " << i;
            }
        }
    }
    EXPECT_GT(compiled, 1500);
}

TEST(CompiledFormula, LeavesWhatOnlyTheTreeWalkEvaluatesToIt) {
    FormulaContext context;
    ExprTree integral = parse_formula(context, INTEGRAL("1", "x dx", "0"));
    ASSERT_FALSE(context.syntax_error);
    CompiledFormula steps;
    EXPECT_FALSE(steps.compile(*integral));
    // More steps than a formula keeps: a sum of 100 terms.
    std::string long_sum = "x";
    for (int n = 0; n < 99; ++n) long_sum += "+x";
    ExprTree sum = parse_formula(context, long_sum);
    ASSERT_FALSE(context.syntax_error);
    EXPECT_FALSE(steps.compile(*sum));
}

// A block compared through the compiled steps must give what the tree walk gives at every
// point: the same verdict, tally and states, and the same letters left in the variables.
TEST(FormulaSampling, BlocksCompareAsTheTreeWalkDoes) {
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"x", "x"}, {"x", "x+1"}, {ROOT("x-30"), ROOT("x-31")}, {ROOT("20-x"), ROOT("|20-x|")},
        {"ln(x" SUP "2" SUB ")", "2ln x"}, {FRAC("1", "x-0.5"), FRAC("1", "x-0.5")}, {ROOT("x-10") "y", "y" ROOT("x-10")},
        {"tan(10x)", "tan(10x)"}, {ROOT("sin(8x)"), ROOT("sin(8x)")}, {"n" FACT, "n" FACT},
        {FRAC("n" FACT, "(n-2)" FACT), "n" SUP "2" SUB "-n"}, {"sin x+cos y", "cos y+sin x"},
        {"sin" SUP "2" SUB "x+cos" SUP "2" SUB "x-1", "0"}, {"e" SUP "x" SUB "e" SUP "-x" SUB, "1"},
    };
    std::mt19937 random(3);
    for (int n = 0; n < 400; ++n) {
        const std::string a = random_formula(random, 1 + n % 4);
        pairs.push_back({a, n % 3 == 0 ? a : random_formula(random, 1 + n % 4)});
    }
    int compared = 0;
    int agreed = 0;
    for (const auto& [first, second] : pairs) {
        for (const equivalence::PointTable* table : {&equivalence::kRealPoints, &equivalence::kWholeNumberPoints}) {
            FormulaContext steps_context;
            FormulaContext walk_context;
            NodePool pool;
            std::optional<equivalence::ParsedPair> pair = equivalence::parse_pair(steps_context, first, second, 200, pool);
            if (!pair) continue;
            equivalence::CompiledPair compiled;
            equivalence::compile_pair(steps_context, *pair, compiled);
            PointBlock block;
            equivalence::fill_from_table(steps_context, *pair, *table, 1.0, block);
            equivalence::SampleTally steps_tally;
            equivalence::BlockStates steps_states{};
            const bool steps_verdict = equivalence::compare_block(steps_context, *pair, block,
                                                                  equivalence::DomainRule::compare, steps_tally, steps_states);
            pair->first.steps = nullptr;
            pair->second.steps = nullptr;
            equivalence::SampleTally walk_tally;
            equivalence::BlockStates walk_states{};
            const bool walk_verdict = equivalence::compare_block(walk_context, *pair, block,
                                                                 equivalence::DomainRule::compare, walk_tally, walk_states);
            const std::string shown = visible(first) + " | " + visible(second);
            ASSERT_EQ(steps_verdict, walk_verdict) << shown;
            ASSERT_EQ(steps_tally.matches, walk_tally.matches) << shown;
            ASSERT_EQ(steps_tally.domains_differ, walk_tally.domains_differ) << shown;
            if (steps_verdict) {
                ASSERT_EQ(steps_states, walk_states) << shown;
            }
            for (int k = 0; k < pair->read_count; ++k) {
                const auto slot = static_cast<std::size_t>(pair->read[static_cast<std::size_t>(k)]);
                ASSERT_EQ(steps_context.variables[slot], walk_context.variables[slot]) << shown;
            }
            ++compared;
            agreed += steps_verdict && steps_tally.matches > 0;
        }
    }
    // The pairs reach both verdicts, often.
    EXPECT_GT(compared, 600);
    EXPECT_GT(agreed, 150);
    EXPECT_LT(agreed, compared - 150);
}

// The estimate at x: the value as the tree walk gives it, the noise and the lack.
PointEstimate estimate(const std::string& text, double x) {
    FormulaContext context;
    ExprTree tree = parse_formula(context, text);
    EXPECT_FALSE(context.syntax_error) << visible(text);
    context.variables[static_cast<std::size_t>('x' - 'a')] = x;
    const PointEstimate result = estimate_at(context, *tree);
    const double walked = evaluate_tree(context, *tree);
    EXPECT_EQ(result.lack == Lack::none, !context.undefined) << visible(text);
    if (!context.undefined) {
        EXPECT_EQ(result.value, walked) << visible(text);
    }
    return result;
}

// The noise bounds how far the value lies from the exact one, without swallowing it whole.
TEST(FormulaNoise, BoundsTheRoundingOfTheValue) {
    struct Case {
        std::string text;
        double x;
        double exact;
        double largest_noise;
    };
    const std::vector<Case> cases = {
        {"x-x", 20.3, 0.0, 0.0},
        {"3x", 0.5, 1.5, 1e-15},
        {"sin ~", 0, 0.0, 1e-9},  // the parser's π is 3.141592654
        {"(x+1)" SUP "2" SUB "-x" SUP "2" SUB "-2x-1", 1000.3, 0.0, 1e-8},
        {"sin" SUP "2" SUB "x+cos" SUP "2" SUB "x-1", 1370.1, 0.0, 1e-14},
        {"sin(1000(x+2~))", 0.7, std::sin(700.0), 1e-5},
        {"x+0.1", 1.0, 1.1, 1e-15},
        {ROOT("x") "-1", 1.0 + 0x1p-40, 0x1p-40 / (std::sqrt(1.0 + 0x1p-40) + 1.0), 1e-15},
        {"ln(x)", 1.0 + 0x1p-30, std::log1p(0x1p-30), 1e-24},
    };
    for (const Case& c : cases) {
        const PointEstimate result = estimate(c.text, c.x);
        ASSERT_EQ(result.lack, Lack::none) << visible(c.text);
        EXPECT_LE(std::fabs(result.value - c.exact), result.noise + 1e-15 * std::fabs(c.exact)) << visible(c.text);
        EXPECT_LE(result.noise, c.largest_noise) << visible(c.text);
    }
}

// A formula lacks a value by its domain where mathematics gives it none, and only by a limit
// where the arithmetic stops short.
TEST(FormulaNoise, TellsDomainsFromLimitsOfTheArithmetic) {
    const std::vector<std::tuple<std::string, double, Lack>> cases = {
        {ROOT("x"), -1.0, Lack::domain},
        {"ln x", -1.0, Lack::domain},
        {"ln(x-x)", 3.0, Lack::domain},
        {FRAC("1", "x-x"), 3.0, Lack::domain},
        {"x" SUP "-1" SUB, 0.0, Lack::domain},
        {"x" SUP "0.5" SUB, -2.0, Lack::domain},
        {"arcsin x", 2.0, Lack::domain},
        {"arcsec x", 0.5, Lack::domain},
        {"x" FACT, -1.0, Lack::domain},
        {"ln(x)+" ROOT("x"), -4.0, Lack::domain},
        {"ln x", 1e-7, Lack::limit},
        {FRAC("1", "x"), 1e-7, Lack::limit},
        {"e" SUP "x" SUB, 1370.0, Lack::limit},
        {"exp x", 200.0, Lack::limit},
        {FRAC("1", "e" SUP "-x" SUB), 800.0, Lack::limit},
        {"x" FACT, 14.0, Lack::limit},
        {"tan x", 1.570796327, Lack::limit},
        // Within its noise of the edge, a radicand may be 0 as well as negative.
        {ROOT("x" SUP "2" SUB "-2x+1"), 1.0 + 1e-9, Lack::none},
        {ROOT("0.3-0.1-0.2"), 0.0, Lack::limit},
    };
    for (const auto& [text, x, lack] : cases) EXPECT_EQ(estimate(text, x).lack, lack) << visible(text) << " at " << x;
}

// Gaps at single points, the poles of tan x among them, are never test points.
TEST(FormulaPoints, NoPointIsNearASimpleNumber) {
    constexpr double kHalfPi = 1.5707963267948966;
    for (const equivalence::PointRow& row : equivalence::kRealPoints) {
        int negative = 0;
        for (const double value : row) {
            negative += value < 0;
            EXPECT_GT(std::fabs(value * 2 - std::round(value * 2)) / 2, 1e-5) << value;
            EXPECT_GT(std::fabs(value / kHalfPi - std::round(value / kHalfPi)) * kHalfPi, 1e-5) << value;
        }
        EXPECT_EQ(negative, equivalence::kTablePoints / 2);
    }
}

}  // namespace
}  // namespace qx::expr
