// Formulas sampled in blocks must behave exactly as formulas evaluated one point at a time by
// the tree walk: the same value (to the bit) or no value at every point, and, for the sampling
// of a pair, the same verdict, tally, letters and generator state afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "expr/compiled_formula.h"
#include "expr/expr.h"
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

// The one-point-at-a-time sampling the blocks must reproduce.
struct Reference {
    const equivalence::ParsedPair& pair;
    FormulaContext& context;
    RandomGenerator& random;
    equivalence::SampleTally& tally;

    // 0 agree, 1 differ, 2 not compared.
    int compare(std::size_t side) {
        const double a = evaluate_tree(context, *pair.first.tree);
        const bool a_defined = !context.undefined;
        const double b = evaluate_tree(context, *pair.second.tree);
        const bool b_defined = !context.undefined;
        if (a_defined) tally.defined[0][side] = true;
        if (b_defined) tally.defined[1][side] = true;
        if (a_defined != b_defined) tally.only_one_defined[side] = true;
        if (!a_defined || !b_defined) return 2;
        if (!nearly_equal(a, b)) return 1;
        ++tally.matches;
        return 0;
    }

    bool centres(const std::vector<double>& list) {
        for (double centre : list) {
            for (int point = 0; point < 3; ++point) {
                for (int i = 0; i < pair.slot_count; ++i)
                    context.variables[static_cast<std::size_t>(pair.slots[static_cast<std::size_t>(i)])] =
                        random.next() * (1.0 / 65534) + centre - 0.25;
                const int verdict = compare(centre < 0 ? 1 : 0);
                if (verdict == 1) return false;
                if (verdict == 2) break;
            }
        }
        return true;
    }

    bool whole_numbers() {
        for (int point = 0; point < 30; ++point) {
            for (int i = 0; i < pair.slot_count; ++i)
                context.variables[static_cast<std::size_t>(pair.slots[static_cast<std::size_t>(i)])] =
                    random.next() % 13;
            if (compare(0) == 1) return false;
        }
        return true;
    }
};

bool same_tally(const equivalence::SampleTally& a, const equivalence::SampleTally& b) {
    return a.matches == b.matches && a.defined == b.defined && a.only_one_defined == b.only_one_defined;
}

TEST(FormulaSampling, BlocksDrawAndTallyAsPointsOneAtATime) {
    const std::vector<double> centres = {20,  0.5, -10, -0.5, 0.8, -0.8, 2.5, -2.5, 10, -20, 0.3, -0.3,
                                         5,   -5,  25,  -25,  30,  30.2, 31,  -31,  32, 40,  -40, 64};
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"x", "x"}, {"x", "x+1"}, {ROOT("x-30"), ROOT("x-31")}, {ROOT("x-20"), ROOT("x-20")},
        {ROOT("20-x"), ROOT("|20-x|")}, {"ln x", "ln x"}, {"ln(x" SUP "2" SUB ")", "2ln x"},
        {FRAC("1", "x-0.5"), FRAC("1", "x-0.5")}, {ROOT("x-10") "y", "y" ROOT("x-10")},
        {ROOT("x-2.5+y"), ROOT("y+x-2.5")}, {"tan(10x)", "tan(10x)"}, {ROOT("sin(8x)"), ROOT("sin(8x)")},
        {"ln(x-0.4)", "ln(x-0.6)"}, {"n" FACT, "n" FACT}, {"(n+1)" FACT, "(n+1)n" FACT},
        {FRAC("n" FACT, "(n-2)" FACT), "n" SUP "2" SUB "+n"}, {FRAC("1", "n-3") "n" FACT, "n" FACT FRAC("1", "n-3")},
        // Integrals are walked as trees; the letters of function names are drawn but not read.
        {INTEGRAL("x", "t dt", "0"), FRAC("x" SUP "2" SUB, "2")}, {INTEGRAL("x", "cos t dt", "0"), "sin x"},
        {"sin x+cos y", "cos y+sin x"}, {"exp(ln(x))", "x"},
    };
    std::mt19937 random(3);
    for (int n = 0; n < 400; ++n) {
        const std::string a = random_formula(random, 1 + n % 4);
        pairs.push_back({a, n % 3 == 0 ? a : random_formula(random, 1 + n % 4)});
    }
    int sampled = 0;
    int equal = 0;
    for (const auto& [first, second] : pairs) {
        for (std::uint32_t seed : {1u, 977u, 40213u}) {
            FormulaContext block_context;
            FormulaContext point_context;
            NodePool pool;
            std::optional<equivalence::ParsedPair> pair =
                equivalence::parse_pair(block_context, first, second, 200, pool);
            if (!pair) continue;
            equivalence::CompiledPair compiled;
            equivalence::compile_pair(*pair, compiled);
            RandomGenerator block_random;
            RandomGenerator point_random;
            block_random.seed(seed);
            point_random.seed(seed);
            equivalence::SampleTally block_tally;
            equivalence::SampleTally point_tally;
            Reference reference{*pair, point_context, point_random, point_tally};
            const bool factorial = first.find(FACT) != std::string::npos || second.find(FACT) != std::string::npos;
            const bool block_verdict =
                factorial ? equivalence::sample_whole_numbers(block_context, block_random, *pair, block_tally)
                          : equivalence::sample_centres(block_context, block_random, *pair, centres, block_tally);
            const bool point_verdict = factorial ? reference.whole_numbers() : reference.centres(centres);
            const std::string shown = visible(first) + " | " + visible(second);
            ASSERT_EQ(block_verdict, point_verdict) << shown;
            ASSERT_TRUE(same_tally(block_tally, point_tally)) << shown;
            ASSERT_EQ(block_random.state(), point_random.state()) << shown;
            ASSERT_EQ(block_context.variables, point_context.variables) << shown;
            ++sampled;
            equal += block_verdict;
        }
    }
    // The pairs reach both verdicts, often.
    EXPECT_GT(sampled, 900);
    EXPECT_GT(equal, 200);
    EXPECT_LT(equal, sampled - 200);
}

}  // namespace
}  // namespace qx::expr
