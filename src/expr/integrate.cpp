// Definite integrals: the limits read, the range cut in two halves each mapped onto [0, 1]
// from its limit (through a substitution for an infinite limit and one that softens
// singularities at the ends), the integrand walked on its functions' true domains, the samples
// of an integral and the integrals inside it held to a budget, and the value of an integral
// that reads no variable but its own kept for the next evaluation.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "expr/evaluation.h"
#include "expr/expr.h"
#include "expr/node_arithmetic.h"
#include "expr/quadrature.h"

namespace qx::expr {

namespace {

using arithmetic::kNoValue;

// The number the formula reader gives the infinity sign: a limit of this size is infinite.
constexpr double kInfinitySign = 1000000.0;
// The samples one evaluation of an integral may take, those of the integrals inside its
// integrand included: over three times what one integral takes before the pieces of its halves
// run out, so that an integral inside another settles where both are smooth, while two nested
// integrals that never settle stop after milliseconds instead of multiplying their costs.
constexpr std::uint32_t kMostSamples = 40000;
// The samples all evaluations of one integral node may take: the equivalence tests evaluate a
// formula at up to some hundreds of points, and an integral that follows the letters and never
// settles must not cost seconds. A smooth integral takes a few dozen samples a point.
constexpr std::uint32_t kMostSamplesPerNode = 200000;

// The samples left to an integral and the integrals inside it.
struct SampleBudget {
    std::uint32_t left = 0;
};

std::optional<double> integrate_within(FormulaContext& context, ExprNode& integral, SampleBudget& budget);

// The value of a node kind on the functions' true domains: no value only where the function
// has none (a divisor 0, a logarithm of a number not above 0). The evaluator's guards against
// near-singular values keep random test points away from them, but at an integrable
// singularity (1/√x or ln x at 0) they would cut out a stretch whose part of the integral
// cannot be known; an overflow still has no value.
double exact_compute(NodeKind kind, double x, double y) {
    switch (kind) {
        case NodeKind::quotient: return y == 0.0 ? kNoValue : x / y;
        case NodeKind::ln: return x > 0.0 ? std::log(x) : kNoValue;
        case NodeKind::log: return x > 0.0 ? std::log10(x) : kNoValue;
        case NodeKind::exp: return std::exp(x);
        case NodeKind::tan: return std::tan(x);
        case NodeKind::cot: return 1.0 / std::tan(x);
        case NodeKind::sec: return 1.0 / std::cos(x);
        case NodeKind::csc: return 1.0 / std::sin(x);
        case NodeKind::arcsec: return std::fabs(x) >= 1.0 ? std::acos(1.0 / x) : kNoValue;
        case NodeKind::arccsc: return std::fabs(x) >= 1.0 ? std::asin(1.0 / x) : kNoValue;
        default: return compute_node(kind, x, y);
    }
}

// The value of the integrand's subtree under the formula variables, NaN where it has none.
double exact_value(FormulaContext& context, ExprNode& node, SampleBudget& budget) {
    if (node.kind == NodeKind::numeral || node.kind == NodeKind::named_value) {
        const double value = node_value(context, node);
        return value == kUndefinedMarker ? kNoValue : value;
    }
    if (node.kind == NodeKind::integral) return integrate_within(context, node, budget).value_or(kNoValue);
    const double x = node.left ? exact_value(context, *node.left, budget) : 0.0;
    if (std::isnan(x)) return kNoValue;
    const double y = node.right ? exact_value(context, *node.right, budget) : 0.0;
    if (std::isnan(y)) return kNoValue;
    const double result = exact_compute(node.kind, x, y);
    return std::isfinite(result) ? result : kNoValue;
}

// Whether the subtree reads a formula variable outside `allowed` (one bit a slot). An inner
// integral may read its own variable in its integrand, which it sets itself.
bool reads_outside(const ExprNode* node, std::uint32_t allowed) {
    if (!node) return false;
    if (node->kind == NodeKind::named_value)
        return node->variable >= 0 && (allowed & (1u << node->variable)) == 0;
    if (node->kind == NodeKind::integral && node->right) {
        const auto own = static_cast<int>(node->right->value);
        const std::uint32_t own_bit = own >= 0 && own < kVariableCount ? 1u << own : 0u;
        return reads_outside(node->right.get(), allowed) || reads_outside(node->left.get(), allowed | own_bit);
    }
    return reads_outside(node->left.get(), allowed) || reads_outside(node->right.get(), allowed);
}

// t = u²(3 − 2u), with 1 − t = (1 − u)²(1 + 2u) worked out apart so that it keeps its digits
// near 1. Its slope 6u(1 − u) vanishes at both ends: an integrand that blows up like 1/√ at an
// end becomes bounded there, and one like ln continuous; a divergent one stays divergent.
struct Smoothed {
    double t;
    double rest;  // 1 − t
    double slope;
};

Smoothed smoothed(double u) {
    const double v = 1.0 - u;
    return {u * u * (3.0 - 2.0 * u), v * v * (1.0 + 2.0 * u), 6.0 * u * v};
}

// Half of the range of integration, from its outer end (a limit, possibly infinite) at t = 0
// to the inner end, where the range is cut, at t = 1. Every half starts at a limit because the
// doubles are densest next to 0: a singularity or an infinite end there is resolved to far
// finer pieces than next to 1.
struct HalfRange {
    double inner;
    double outward;  // +1 when the outer end lies above the inner end, -1 when below
    double length;   // infinite for an infinite end

    // x and dx/dt at t (with 1 − t given apart).
    std::pair<double, double> at(double t, double rest) const {
        if (std::isinf(length)) return {inner + outward * rest / t, 1.0 / (t * t)};
        // Measured from the nearer end, so that x keeps its digits next to either.
        const double outer = inner + outward * length;
        return {t < 0.5 ? outer - outward * length * t : inner + outward * length * rest, length};
    }
};

// Where the ordered range is cut: at its middle, one unit inside a finite end when the other is
// infinite, at 0 for the whole line.
double cut_point(double lo, double hi) {
    if (std::isinf(lo) && std::isinf(hi)) return 0.0;
    if (std::isinf(hi)) return lo + 1.0;
    if (std::isinf(lo)) return hi - 1.0;
    return lo + 0.5 * (hi - lo);
}

// A limit's value, the infinity sign's number (and its negative) read as infinite.
double as_limit(double value) {
    if (std::fabs(value) == kInfinitySign) return std::copysign(HUGE_VAL, value);
    return value;
}

// The integral of the integrand over one half, by quadrature in u on [0, 1]. A sample past
// the budget has no value.
std::optional<Quadrature> integral_over(FormulaContext& context, ExprNode& integrand, double& variable,
                                        const HalfRange& half, SampleBudget& budget) {
    return integrate_unit_range([&](double u) {
        if (budget.left == 0) return kNoValue;
        --budget.left;
        const Smoothed s = smoothed(u);
        const auto [x, slope] = half.at(s.t, s.rest);
        if (!std::isfinite(x) || !std::isfinite(slope)) return kNoValue;
        variable = x;
        const double value = exact_value(context, integrand, budget) * slope * s.slope;
        return std::isfinite(value) ? value : kNoValue;
    });
}

// The integral over the ordered range lo < hi, as the sum of its two halves.
std::optional<double> integral_over(FormulaContext& context, ExprNode& integrand, double& variable, double lo,
                                    double hi, SampleBudget& budget) {
    const double cut = cut_point(lo, hi);
    const std::optional<Quadrature> lower = integral_over(context, integrand, variable, {cut, -1.0, cut - lo}, budget);
    if (!lower) return std::nullopt;
    const std::optional<Quadrature> upper = integral_over(context, integrand, variable, {cut, 1.0, hi - cut}, budget);
    if (!upper) return std::nullopt;
    return without_cancelled_rest({lower->value + upper->value, lower->magnitude + upper->magnitude});
}

// One full evaluation of a limit; an undefined value gives nothing.
std::optional<double> limit_value(FormulaContext& context, ExprNode& tree) {
    const double value = evaluate_tree(context, tree);
    if (context.undefined) return std::nullopt;
    return as_limit(value);
}

std::optional<double> work_out(FormulaContext& context, ExprNode& integral, SampleBudget& budget) {
    ExprNode& limits = *integral.right;
    const std::optional<double> a = limit_value(context, *limits.left);
    const std::optional<double> b = a ? limit_value(context, *limits.right) : std::nullopt;
    const int slot = static_cast<int>(limits.value);
    if (!a || !b || slot < 0 || slot >= kVariableCount) return std::nullopt;
    if (*a == *b) return 0.0;

    double& variable = context.variables[static_cast<std::size_t>(slot)];
    const double former = variable;
    std::optional<double> value =
        integral_over(context, *integral.left, variable, std::min(*a, *b), std::max(*a, *b), budget);
    variable = former;
    if (value && *a > *b) *value = -*value;
    return value;
}

// Whether the integral's value is the same under every setting of the formula variables: its
// limits read none, its integrand none but its own.
bool reads_only_its_own(const ExprNode& integral) {
    const auto own = static_cast<int>(integral.right->value);
    return own >= 0 && own < kVariableCount && !reads_outside(integral.right.get(), 0) &&
           !reads_outside(integral.left.get(), 1u << own);
}

std::optional<double> integrate_within(FormulaContext& context, ExprNode& integral, SampleBudget& budget) {
    if (!integral.left || !integral.right || !integral.right->left || !integral.right->right) {
        return std::nullopt;
    }
    if (integral.integral_value == IntegralValue::fixed) {
        if (std::isnan(integral.value)) return std::nullopt;
        return integral.value;
    }
    // An integral met once the budget is spent has no value, without a sample of its own.
    if (budget.left == 0) return std::nullopt;
    const std::optional<double> value = work_out(context, integral, budget);
    // The limits cleared and set the flag as they went; the integral's own result decides.
    context.undefined = false;
    // A value cut short by the budget is not the integral's for good.
    if (integral.integral_value == IntegralValue::unknown && budget.left > 0) {
        integral.integral_value =
            reads_only_its_own(integral) ? IntegralValue::fixed : IntegralValue::follows_variables;
    }
    if (integral.integral_value == IntegralValue::fixed) integral.value = value.value_or(kNoValue);
    return value;
}

}  // namespace

std::optional<double> integrate(FormulaContext& context, ExprNode& integral) {
    SampleBudget budget{std::min(kMostSamples, kMostSamplesPerNode - integral.integral_samples)};
    const std::uint32_t granted = budget.left;
    const std::optional<double> value = integrate_within(context, integral, budget);
    integral.integral_samples += granted - budget.left;
    return value;
}

}  // namespace qx::expr
