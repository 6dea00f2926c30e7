// Formulas compared by value: sameexpres evaluates both formulas at fixed test points on both
// sides of 0, near and far (searching for the domain when they have few values there, at whole
// numbers when they hold a factorial).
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
    const ComparedFactorials wide_factorials(context);
    NodePool pool;
    std::optional<ParsedPair> pair = parse_pair(context, first, second, kFormulaBuffer, pool);
    if (!pair) return false;
    equivalence::CompiledPair compiled;
    compile_pair(context, *pair, compiled);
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

}  // namespace qx::expr
