// Formulas compared by value: sameexpres evaluates both formulas at fixed test points on both
// sides of 0, near and far (searching for the domain when they have few values there, at whole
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

using equivalence::BlockStates;
using equivalence::DomainRule;
using equivalence::LetterSet;
using equivalence::ParsedPair;
using equivalence::SampleTally;
using equivalence::compile_pair;
using equivalence::parse_pair;

constexpr std::size_t kFormulaBuffer = 200;
// Agreement needs at least this many points where both formulas have a value.
constexpr int kDecidingMatches = 3;
// With fewer the domain is searched: near the edge of the common domain first, then on the
// test points shrunk toward 0 (for formulas such as the root of 0.0001 − x²) and stretched
// away from it (the root of x − 5000).
constexpr int kSettledMatches = 8;
constexpr std::array<double, 6> kSearchScales = {0.1, 0.01, 1e-3, 1e-4, 10, 100};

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

// The whole-number tables in turn, until enough points have values.
bool sample_whole_numbers(FormulaContext& context, const ParsedPair& pair, SampleTally& tally) {
    PointBlock block;
    BlockStates states;
    for (const equivalence::PointTable* table : {&equivalence::kWholeNumberPoints, &equivalence::kFurtherWholeNumberPoints}) {
        equivalence::fill_from_table(context, pair, *table, 1.0, block);
        if (!equivalence::compare_block(context, pair, block, DomainRule::ignore, tally, states)) return false;
        if (tally.matches >= kDecidingMatches || pair.read_count == 0) break;
    }
    return true;
}

// The real test points, then the domain search while too few points have values.
bool sample_reals(FormulaContext& context, const ParsedPair& pair, SampleTally& tally) {
    PointBlock block;
    BlockStates states;
    equivalence::fill_from_table(context, pair, equivalence::kRealPoints, 1.0, block);
    if (!equivalence::compare_block(context, pair, block, DomainRule::compare, tally, states)) return false;
    bool edge_searched = false;
    std::size_t next_scale = 0;
    while (tally.matches < kSettledMatches && pair.read_count > 0) {
        const std::optional<equivalence::EdgeEnds> edge =
            edge_searched ? std::nullopt : equivalence::closest_edge(pair, block, states);
        if (edge) {
            edge_searched = true;
            PointBlock near_edge;
            BlockStates near_states;
            equivalence::fill_near_edge(context, pair, block, *edge, near_edge);
            if (!equivalence::compare_block(context, pair, near_edge, DomainRule::compare, tally, near_states))
                return false;
            continue;
        }
        if (next_scale == kSearchScales.size()) break;
        equivalence::fill_from_table(context, pair, equivalence::kRealPoints, kSearchScales[next_scale++], block);
        if (!equivalence::compare_block(context, pair, block, DomainRule::compare, tally, states)) return false;
    }
    return true;
}

}  // namespace

bool sameexpres(FormulaContext& context, RandomGenerator&, std::string_view first, std::string_view second) {
    NodePool pool;
    std::optional<ParsedPair> pair = parse_pair(context, first, second, kFormulaBuffer, pool);
    if (!pair) return false;
    equivalence::CompiledPair compiled;
    compile_pair(*pair, compiled);
    SampleTally tally;
    const bool sampled = holds_factorial(pair->first) || holds_factorial(pair->second)
                             ? sample_whole_numbers(context, *pair, tally)
                             : sample_reals(context, *pair, tally);
    // Formulas with no value at any test point are not thereby equal: nothing was compared.
    // Formulas without letters have one point.
    return sampled && tally.matches >= (pair->read_count == 0 ? 1 : kDecidingMatches);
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
