// Formulas compared by value: sameexpres samples both formulas at random points around ten
// centres on both sides of 0 (and further out when they have few values there, at whole
// numbers when they hold a factorial); samefactors then requires every factor of the first
// formula that is not constant to be a constant multiple of a factor of the second.
#include <array>
#include <cmath>
#include <vector>

#include "expr/equivalence.h"
#include "expr/equivalence_internal.h"
#include "expr/expr.h"
#include "expr/formula_sampling.h"

namespace qx::expr {

namespace {

using equivalence::LetterSet;
using equivalence::ParsedPair;
using equivalence::SampleTally;
using equivalence::compile_pair;
using equivalence::parse_pair;
using equivalence::sample_centres;
using equivalence::sample_whole_numbers;

constexpr std::size_t kFormulaBuffer = 200;
constexpr std::array<double, 10> kCentres = {20, 0.5, -10, -0.5, 0.8, -0.8, 2.5, -2.5, 10, -20};
// Searched only when the ten centres give too few points where both formulas have a value:
// formulas defined only far from 0 (the root of x - 30) are compared there, near the edge of
// their domain first, where formulas that differ show it most.
constexpr std::array<double, 38> kFurtherCentres = {
    0.3,  -0.3,  5,    -5,    25,   -25,  32,   -32,  40,   -40,  50,   -50,  64,
    -64,  80,    -80,  100,  -100,  125,  -125, 160,  -160, 200,  -200, 250,  -250,
    320,  -320,  400,  -400, 500,   -500, 640,  -640, 800,  -800, 1000, -1000};
// Agreement needs at least this many points where both formulas have a value.
constexpr int kDecidingMatches = 3;

constexpr double kAbsoluteTolerance = 1e-5;
constexpr std::array<double, 4> kFactorSettings = {0.21, -0.22, 2.23, -2.24};
constexpr double kRatioBase = 0.22;
constexpr double kRatioSpread = 0.01;
constexpr int kRatioTrials = 4;
constexpr int kRatioAgreements = 3;  // counted from 1
constexpr std::size_t kMaxFactors = 10;

// The value of a tree, or nothing when it is undefined.
std::optional<double> value_of(FormulaContext& context, ExprNode& node) {
    const double value = evaluate_tree(context, node);
    if (context.undefined) return std::nullopt;
    return value;
}

// The operands of the top-level product, flattened left to right through nested products,
// or the whole tree; a power stands for its base and a square root for its radicand. Gives
// false when there are more than ten.
bool collect_factors(ExprNode& node, std::vector<ExprNode*>& factors) {
    if (node.kind == NodeKind::product && node.left && node.right)
        return collect_factors(*node.left, factors) && collect_factors(*node.right, factors);
    if (factors.size() == kMaxFactors) return false;
    ExprNode* factor = &node;
    if ((factor->kind == NodeKind::power || factor->kind == NodeKind::square_root) && factor->left)
        factor = factor->left.get();
    factors.push_back(factor);
    return true;
}

void set_letters(FormulaContext& context, const LetterSet& letters, double value) {
    for (int slot = 0; slot < kVariableCount; ++slot)
        if (letters[static_cast<std::size_t>(slot)]) context.variables[static_cast<std::size_t>(slot)] = value;
}

// A factor is constant when it is defined at the four settings and keeps its first value.
bool is_constant_factor(FormulaContext& context, const LetterSet& letters, ExprNode& factor) {
    std::optional<double> first;
    for (double setting : kFactorSettings) {
        set_letters(context, letters, setting);
        const std::optional<double> value = value_of(context, factor);
        if (!value) return false;
        if (!first) first = value;
        else if (std::fabs(*value - *first) > kAbsoluteTolerance) return false;
    }
    return true;
}

// Up to four trials at random points near 0.22: two ratios F/G that agree with the previous
// trial's ratio make G proportional; a trial where either is undefined ends the search.
bool is_proportional(FormulaContext& context, RandomGenerator& random, const LetterSet& letters, ExprNode& f,
                     ExprNode& g) {
    int agreements = 1;
    double previous_ratio = 0.0;
    for (int trial = 0; trial < kRatioTrials; ++trial) {
        for (int slot = 0; slot < kVariableCount; ++slot)
            if (letters[static_cast<std::size_t>(slot)])
                context.variables[static_cast<std::size_t>(slot)] =
                    kRatioBase + kRatioSpread * random.next() / RandomGenerator::kMax;
        const std::optional<double> f_value = value_of(context, f);
        if (!f_value) return false;
        const std::optional<double> g_value = value_of(context, g);
        if (!g_value) return false;
        if (*g_value != 0.0) {
            const double ratio = *f_value / *g_value;
            if (std::fabs(ratio - previous_ratio) < kAbsoluteTolerance) ++agreements;
            previous_ratio = ratio;
            if (agreements >= kRatioAgreements) return true;
        }
    }
    return false;
}

bool holds_factorial(const ExprNode* node) {
    if (!node) return false;
    return node->kind == NodeKind::factorial || holds_factorial(node->left.get()) || holds_factorial(node->right.get());
}

// Compiled steps know already; a tree walked as a tree is searched.
bool holds_factorial(const equivalence::SampledFormula& formula) {
    return formula.steps ? formula.steps->holds_factorial() : holds_factorial(formula.tree.get());
}

}  // namespace

bool sameexpres(FormulaContext& context, RandomGenerator& random, std::string_view first,
                std::string_view second) {
    NodePool pool;
    std::optional<ParsedPair> pair = parse_pair(context, first, second, kFormulaBuffer, pool);
    if (!pair) return false;
    equivalence::CompiledPair compiled;
    compile_pair(*pair, compiled);
    SampleTally tally;
    if (holds_factorial(pair->first) || holds_factorial(pair->second)) {
        if (!sample_whole_numbers(context, random, *pair, tally)) return false;
        return tally.matches >= kDecidingMatches && !tally.domains_differ();
    }
    if (!sample_centres(context, random, *pair, kCentres, tally)) return false;
    if (tally.matches < kDecidingMatches && !sample_centres(context, random, *pair, kFurtherCentres, tally))
        return false;
    // Formulas with no value at any test point are not thereby equal: nothing was compared.
    if (tally.matches < kDecidingMatches) return false;
    return !tally.domains_differ();
}

bool samedintegrals(FormulaContext& context, RandomGenerator& random, std::string_view first,
                    std::string_view second) {
    return sameexpres(context, random, first, second);
}

bool samefactors(FormulaContext& context, RandomGenerator& random, std::string_view first,
                 std::string_view second) {
    if (!sameexpres(context, random, first, second)) return false;
    NodePool pool;
    std::optional<ParsedPair> pair = parse_pair(context, first, second, kFormulaBuffer, pool);
    if (!pair) return false;
    // The letter a takes no part: it keeps the value of sameexpres's last test point.
    LetterSet& letters = pair->letters;
    letters[0] = false;
    ExprTree& tree_a = pair->first.tree;
    ExprTree& tree_b = pair->second.tree;
    std::vector<ExprNode*> factors_a;
    std::vector<ExprNode*> factors_b;
    if (!collect_factors(*tree_a, factors_a) || !collect_factors(*tree_b, factors_b)) return false;

    for (ExprNode* f : factors_a) {
        if (is_constant_factor(context, letters, *f)) continue;
        bool partnered = false;
        for (ExprNode* g : factors_b) {
            if (is_proportional(context, random, letters, *f, *g)) {
                partnered = true;
                break;
            }
        }
        if (!partnered) return false;
    }
    return true;
}

}  // namespace qx::expr
