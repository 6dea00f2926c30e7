// The walk behind estimate_at: values exactly as the tree walk computes them, each with a bound
// on its rounding noise carried up the tree, and the reason for a missing value.
#include "expr/formula_noise.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "expr/evaluation.h"
#include "expr/expr.h"
#include "expr/node_arithmetic.h"

namespace qx::expr {

namespace {

// One unit in the last place, as a fraction of the value: each operation and library function
// rounds within it.
constexpr double kRounding = 2.3e-16;
// The parser's π (3.141592654) and e (2.718281828) are within this fraction of the numbers
// they stand for, and its degree factor 0.017453292 within the second.
constexpr double kApproximateConstant = 2e-10;
constexpr double kDegreeFactor = 0.017453292;
constexpr double kApproximateDegree = 3e-8;
// A value is taken to lie on the edge of a domain when it is within this many times its noise
// of it: the rounding may have put it on either side.
constexpr double kEdgeMargin = 4.0;
// An integral's estimate is accepted when it has settled to this fraction; the sum of its
// samples rounds within a thousand units in the last place of the largest sample times the width.
constexpr double kIntegralTolerance = 1e-4;
constexpr double kIntegralRounding = 1000 * kRounding;
// Beyond this noise in its argument a periodic function's value says nothing.
constexpr double kPeriodicNoiseLimit = 0.5;
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

double rounding(double value) {
    return kRounding * std::fabs(value);
}

struct Operand {
    double value = 0.0;
    double noise = 0.0;
    Lack lack = Lack::none;
    // The value is 0 only because it is too small for a double (e^-800, 1e-200·1e-200): it is
    // no division by 0 and no logarithm of 0.
    bool underflow = false;
};

bool near_zero(const Operand& x) {
    return !x.underflow && std::fabs(x.value) <= kEdgeMargin * x.noise;
}

// A value beyond its noise on the far side of a domain's edge.
bool beyond_edge(double distance, double noise) {
    return distance > kEdgeMargin * noise;
}

// Why the node has no value, from its operands: a domain of mathematics, or a limit of the
// arithmetic.
Lack lack_of(NodeKind kind, const Operand& x, const Operand& y) {
    const auto domain_if = [](bool outside) { return outside ? Lack::domain : Lack::limit; };
    switch (kind) {
        case NodeKind::quotient: return domain_if(near_zero(y));
        case NodeKind::factorial:
        case NodeKind::square_root: return domain_if(beyond_edge(-x.value, x.noise));
        case NodeKind::power:
            if (x.value < 0.0 && !arithmetic::is_whole(y.value)) return domain_if(beyond_edge(-x.value, x.noise));
            // A zero base under a negative exponent is a division by 0; else the overflow guard.
            return domain_if(y.value < 0.0 && near_zero(x));
        case NodeKind::ln:
        case NodeKind::log: return domain_if(beyond_edge(-x.value, x.noise) || (x.value == 0.0 && near_zero(x)));
        case NodeKind::arcsin:
        case NodeKind::arccos: return domain_if(beyond_edge(std::fabs(x.value) - 1.0, x.noise));
        case NodeKind::arcsec:
        case NodeKind::arccsc: return domain_if(beyond_edge(1.0 - std::fabs(x.value), x.noise));
        default: return Lack::limit;  // exp beyond 100, the poles of tan x and its kin, overflows
    }
}

// The widest change of a function's value over its argument's noise, the argument kept inside
// the domain where the function reaches its edge continuously (the root at 0, arcsin at ±1).
double function_noise(NodeKind kind, const Operand& x, double result) {
    if (x.noise == 0.0) return 2 * rounding(result);
    const bool periodic = kind == NodeKind::sin || kind == NodeKind::cos || kind == NodeKind::tan ||
                          kind == NodeKind::cot || kind == NodeKind::sec || kind == NodeKind::csc;
    if (periodic && x.noise > kPeriodicNoiseLimit) return kUnbounded;
    double widest = 0.0;
    for (const double side : {-1.0, 1.0}) {
        double moved = x.value + side * x.noise;
        if (kind == NodeKind::square_root) moved = std::max(moved, 0.0);
        if (kind == NodeKind::arcsin || kind == NodeKind::arccos) moved = std::clamp(moved, -1.0, 1.0);
        if ((kind == NodeKind::arcsec || kind == NodeKind::arccsc) && std::fabs(moved) < 1.0)
            moved = std::copysign(1.0, x.value);
        const double value = compute_node(kind, moved, 0.0);
        if (!std::isfinite(value)) return kUnbounded;
        widest = std::max(widest, std::fabs(value - result));
    }
    return widest + 2 * rounding(result);
}

// A power over the corners of its operands' noise; a negative base has a whole exponent,
// taken as exact.
double power_noise(const Operand& x, const Operand& y, double result) {
    const double exponent_noise = x.value < 0.0 ? 0.0 : y.noise;
    double widest = 0.0;
    for (const double base : {x.value - x.noise, x.value + x.noise}) {
        for (const double exponent : {y.value - exponent_noise, y.value + exponent_noise}) {
            const double value = arithmetic::power(base, exponent);
            if (!std::isfinite(value)) return kUnbounded;
            widest = std::max(widest, std::fabs(value - result));
        }
    }
    return widest + 2 * rounding(result);
}

// A product by a power of two, the parser's -1 of every minus sign among them, rounds nothing.
bool is_power_of_two(double value) {
    int exponent = 0;
    return std::fabs(std::frexp(value, &exponent)) == 0.5;
}

double node_noise(NodeKind kind, const Operand& x, const Operand& y, double result) {
    switch (kind) {
        case NodeKind::sum:
        case NodeKind::difference: return x.noise + y.noise + rounding(result);
        case NodeKind::product: {
            const bool exact = (x.noise == 0.0 && is_power_of_two(x.value)) || (y.noise == 0.0 && is_power_of_two(y.value));
            return std::fabs(x.value) * y.noise + std::fabs(y.value) * x.noise + x.noise * y.noise +
                   (exact ? 0.0 : rounding(result));
        }
        case NodeKind::quotient:
            if (y.noise >= std::fabs(y.value)) return kUnbounded;
            return (x.noise + std::fabs(result) * y.noise) / (std::fabs(y.value) - y.noise) + rounding(result);
        case NodeKind::power: return power_noise(x, y, result);
        case NodeKind::absolute_value: return x.noise;
        case NodeKind::factorial: return rounding(result);
        default: return function_noise(kind, x, result);
    }
}

// A zero result that only the range of a double made: the operands could not give 0.
bool underflows(NodeKind kind, const Operand& x, const Operand& y, double result) {
    if (result != 0.0) return false;
    switch (kind) {
        case NodeKind::product: return (x.value != 0.0 || x.underflow) && (y.value != 0.0 || y.underflow);
        case NodeKind::quotient: return x.value != 0.0 || x.underflow;
        case NodeKind::power: return x.value != 0.0 || x.underflow;
        case NodeKind::exp: return true;
        case NodeKind::sum:
        case NodeKind::difference: return x.underflow || y.underflow;
        default: return x.underflow;
    }
}

class NoiseWalk {
public:
    explicit NoiseWalk(FormulaContext& context) : context_(context) {}

    Operand walk(ExprNode& node) {
        if (!node.left && !node.right) return leaf(node);
        if (node.kind == NodeKind::integral) return integral(node);
        if (node.kind == NodeKind::limits || node.variable >= 0) return leaf(node);
        const Operand x = node.left ? walk(*node.left) : Operand{};
        const Operand y = node.right ? walk(*node.right) : Operand{};
        if (x.lack != Lack::none || y.lack != Lack::none) return {0.0, 0.0, worse(x.lack, y.lack)};
        const double result = compute_node(node.kind, x.value, y.value, context_.factorials);
        if (!std::isfinite(result)) return {0.0, 0.0, lack_of(node.kind, x, y)};
        return {result, node_noise(node.kind, x, y, result), Lack::none, underflows(node.kind, x, y, result)};
    }

private:
    static Lack worse(Lack a, Lack b) {
        return a == Lack::domain || b == Lack::domain ? Lack::domain : Lack::limit;
    }

    // A letter is exact; a numeral is as exact as its decimal reading, and a whole one exact;
    // the parser's constants carry their rounding.
    Operand leaf(const ExprNode& node) const {
        const double value = node_value(context_, node);
        if (value == kUndefinedMarker) return {0.0, 0.0, Lack::domain};
        if (node.variable >= 0) return {value, 0.0};
        if (node.kind == NodeKind::named_value) return {value, std::fabs(value) * kApproximateConstant};
        if (value == kDegreeFactor) return {value, value * kApproximateDegree};
        return {value, arithmetic::is_whole(value) ? 0.0 : rounding(value)};
    }

    // The integration's own estimate, its settling tolerance and the rounding of its sum of
    // samples, judged from the integrand at both limits and between them.
    Operand integral(ExprNode& node) {
        const ExprNode& limits = *node.right;
        if (!limits.left || !limits.right || !node.left) return {0.0, 0.0, Lack::limit};
        const Operand lower = walk(*limits.left);
        const Operand upper = walk(*limits.right);
        if (lower.lack != Lack::none || upper.lack != Lack::none) return {0.0, 0.0, worse(lower.lack, upper.lack)};
        const std::optional<double> value = integrate(context_, node);
        if (!value || !std::isfinite(*value)) return {0.0, 0.0, Lack::limit};
        const auto slot = static_cast<std::size_t>(static_cast<int>(limits.value) % kVariableCount);
        const double kept = context_.variables[slot];
        double largest = 0.0;
        for (const double at : {lower.value, (lower.value + upper.value) / 2, upper.value}) {
            context_.variables[slot] = at;
            const double sample = evaluate_tree(context_, *node.left);
            if (!context_.undefined) largest = std::max(largest, std::fabs(sample));
        }
        context_.variables[slot] = kept;
        const double width = std::fabs(upper.value - lower.value);
        const double noise = kIntegralTolerance * std::fabs(*value) + kIntegralRounding * width * largest +
                             largest * (lower.noise + upper.noise);
        return {*value, noise};
    }

    FormulaContext& context_;
};

}  // namespace

PointEstimate estimate_at(FormulaContext& context, ExprNode& root) {
    NoiseWalk walk(context);
    const Operand result = walk.walk(root);
    return {result.value, result.noise, result.lack};
}

}  // namespace qx::expr
