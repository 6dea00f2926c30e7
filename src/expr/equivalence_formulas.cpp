// Formulas compared by value: sameexpres samples both formulas at random points around ten
// centres on both sides of 0 (and further out when they have few values there, at whole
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

}  // namespace qx::expr
