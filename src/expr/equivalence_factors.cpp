// samefactors: the two formulas have the same value (sameexpres), and every factor of the
// first that is not constant is a constant multiple of a factor of the second. Factors are
// compared at fixed points where every letter takes a value of its own, spread over both
// signs and several orders of magnitude, so that the verdict is the same for every clock and
// a factor in any letters (x - y, a + 1) or with large numbers (x - 1000) is told from a
// constant and from an expanded product.
#include <algorithm>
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
using equivalence::parse_pair;

constexpr std::size_t kFormulaBuffer = 200;
constexpr std::size_t kMaxFactors = 10;

// The points where factors are compared: letter j takes base + step * offset(j). Steps differ
// from point to point, so that no difference of letters (x - y) keeps one value; three points
// lie inside (-1, 1), where arcsin and the roots of 1 - x² have values.
struct FactorPoint {
    double base;
    double step;
};
constexpr std::array<FactorPoint, 10> kFactorPoints = {{
    {0.37, 0.05},
    {-0.61, 0.04},
    {0.83, -0.03},
    {1.9, 0.2},
    {-2.7, 0.3},
    {4.3, -0.5},
    {-7.1, 0.7},
    {12.9, 1.1},
    {-31.3, 2.3},
    {97.7, -3.1},
}};

// A letter's offset from a point's base: numbers in [0, 1) with no small whole-number
// relation among them, so that no sum of letters with small coefficients (x + z - 2y) is
// constant over the points either.
constexpr double letter_offset(int slot) {
    const double t = 0.6180339887498949 * (slot + 1) + 0.0137 * (slot + 1) * (slot + 1);
    return t - static_cast<double>(static_cast<long long>(t));
}

// Two values of a factor, or two ratios, are one number to within this fraction of the larger.
constexpr double kRelativeAgreement = 1e-8;
// Below this a value counts as 0 when compared with another.
constexpr double kAbsoluteAgreement = 1e-12;
// A factor is compared where it, or it and its partner, have values at this many points.
constexpr int kPointsNeeded = 3;

bool agree(double a, double b) {
    return std::fabs(a - b) <= kRelativeAgreement * std::max(std::fabs(a), std::fabs(b)) + kAbsoluteAgreement;
}

// A factor of a formula, and whether it stands in a denominator.
struct Factor {
    ExprNode* node;
    bool divides;
};

bool holds_letter(const ExprNode* node) {
    if (!node) return false;
    if (node->kind == NodeKind::named_value && node->variable >= 0) return true;
    return holds_letter(node->left.get()) || holds_letter(node->right.get());
}

// The factors of a product, flattened left to right through nested products and through both
// sides of a quotient (so that (x+1)(x-2)/3 has the factors x+1, x-2 and 3); a power with a
// constant exponent stands for its base and a square root for its radicand. False when there
// are more than ten.
bool collect_factors(ExprNode& node, bool divides, std::vector<Factor>& factors) {
    if (node.kind == NodeKind::product && node.left && node.right)
        return collect_factors(*node.left, divides, factors) && collect_factors(*node.right, divides, factors);
    if (node.kind == NodeKind::quotient && node.left && node.right)
        return collect_factors(*node.left, divides, factors) && collect_factors(*node.right, !divides, factors);
    if (node.kind == NodeKind::power && node.left && !holds_letter(node.right.get()))
        return collect_factors(*node.left, divides, factors);
    if (node.kind == NodeKind::square_root && node.left) return collect_factors(*node.left, divides, factors);
    if (factors.size() == kMaxFactors) return false;
    factors.push_back({&node, divides});
    return true;
}

void set_point(FormulaContext& context, const FactorPoint& point) {
    for (int slot = 0; slot < kVariableCount; ++slot)
        context.variables[static_cast<std::size_t>(slot)] = point.base + point.step * letter_offset(slot);
}

// The factor's values at the factor points, nothing where it has none.
using FactorValues = std::array<std::optional<double>, kFactorPoints.size()>;

FactorValues values_of(FormulaContext& context, ExprNode& node) {
    FactorValues values;
    for (std::size_t i = 0; i < kFactorPoints.size(); ++i) {
        set_point(context, kFactorPoints[i]);
        const double value = evaluate_tree(context, node);
        if (!context.undefined && std::isfinite(value)) values[i] = value;
    }
    return values;
}

// A factor is constant when it has values at enough points and they are one number.
bool is_constant(const FactorValues& values) {
    int defined = 0;
    std::optional<double> first;
    for (const std::optional<double>& value : values) {
        if (!value) continue;
        ++defined;
        if (!first) first = value;
        else if (!agree(*value, *first)) return false;
    }
    return defined >= kPointsNeeded;
}

// F is a constant multiple of G when F/G is one number at every point where both have values
// and G is not 0, with enough such points.
bool is_multiple(const FactorValues& f, const FactorValues& g) {
    int compared = 0;
    std::optional<double> first_ratio;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (!f[i] || !g[i] || *g[i] == 0.0) continue;
        const double ratio = *f[i] / *g[i];
        if (!std::isfinite(ratio)) continue;
        ++compared;
        if (!first_ratio) first_ratio = ratio;
        else if (!agree(ratio, *first_ratio)) return false;
    }
    return compared >= kPointsNeeded && *first_ratio != 0.0;
}

// The same tree, node for node: a factor is its own partner even where it has few values.
bool same_tree(const ExprNode* a, const ExprNode* b) {
    if (!a || !b) return a == b;
    return a->kind == b->kind && a->variable == b->variable &&
           (a->kind != NodeKind::numeral || a->value == b->value) &&
           (a->kind != NodeKind::named_value || a->variable >= 0 || a->value == b->value) &&
           same_tree(a->left.get(), b->left.get()) && same_tree(a->right.get(), b->right.get());
}

}  // namespace

bool samefactors(FormulaContext& context, RandomGenerator& random, std::string_view first,
                 std::string_view second) {
    const ComparedFactorials wide_factorials(context);
    if (!sameexpres(context, random, first, second)) return false;
    NodePool pool;
    std::optional<ParsedPair> pair = parse_pair(context, first, second, kFormulaBuffer, pool);
    if (!pair) return false;
    std::vector<Factor> factors_a;
    std::vector<Factor> factors_b;
    if (!collect_factors(*pair->first.tree, false, factors_a) || !collect_factors(*pair->second.tree, false, factors_b))
        return false;
    std::vector<FactorValues> values_b;
    for (const Factor& g : factors_b) values_b.push_back(values_of(context, *g.node));

    for (const Factor& f : factors_a) {
        const FactorValues values_f = values_of(context, *f.node);
        if (is_constant(values_f)) continue;
        bool partnered = false;
        for (std::size_t j = 0; j < factors_b.size() && !partnered; ++j)
            partnered = factors_b[j].divides == f.divides &&
                        (same_tree(f.node, factors_b[j].node) || is_multiple(values_f, values_b[j]));
        if (!partnered) return false;
    }
    return true;
}

}  // namespace qx::expr
