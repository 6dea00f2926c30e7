// Evaluation of an expression tree under the formula variables. Every domain problem makes the
// result undefined (flag set, value 0); nothing here stops the program.
#include <cmath>
#include <optional>

#include "expr/evaluation.h"
#include "expr/expr.h"

namespace qx::expr {

namespace {

constexpr double kSmallest = 1e-6;  // smallest divisor, log argument, cosine under tan ...
constexpr double kLargestFactorial = 13.0;
constexpr double kLargestExp = 100.0;
constexpr double kPowerGuardOffset = 0.01;
constexpr double kPowerGuardLimit = 8.98846567431158e307;
constexpr double kHalfPi = 1.570796327;

using Result = std::optional<double>;

Result divide(double x, double y) {
    if (std::fabs(y) < kSmallest) return std::nullopt;
    return x / y;
}

Result factorial(double x) {
    if (x < 0.0 || x > kLargestFactorial) return std::nullopt;
    double product = 1.0;
    for (int k = 2; k <= static_cast<int>(x); ++k) product *= k;
    return product;
}

// Besides a negative base under a fractional exponent, refuses what would overflow, judged by
// y·ln(|x| + 0.01), and a zero base under a negative exponent.
Result power(double x, double y) {
    if (x < 0.0 && y != std::trunc(y)) return std::nullopt;
    if (y * std::log(std::fabs(x) + kPowerGuardOffset) > std::log(kPowerGuardLimit)) {
        return std::nullopt;
    }
    if (x == 0.0 && y < 0.0) return std::nullopt;
    return std::pow(x, y);
}

Result logarithm(double x, double (*log_function)(double)) {
    if (!(x > 0.0) || x < kSmallest) return std::nullopt;
    return log_function(x);
}

Result reciprocal_arc(double x, double (*arc_function)(double)) {
    if (std::fabs(x) < kSmallest || std::fabs(x) < 1.0) return std::nullopt;
    return arc_function(1.0 / x);
}

// The value of a node of an operator or function kind from its operands' values.
Result compute(NodeKind kind, double x, double y) {
    switch (kind) {
        case NodeKind::sum: return x + y;
        case NodeKind::difference: return x - y;
        case NodeKind::product: return x * y;
        case NodeKind::quotient: return divide(x, y);
        case NodeKind::factorial: return factorial(x);
        case NodeKind::absolute_value: return std::fabs(x);
        case NodeKind::power: return power(x, y);
        case NodeKind::square_root:
            if (x < 0.0) return std::nullopt;
            return std::sqrt(x);
        case NodeKind::ln: return logarithm(x, static_cast<double (*)(double)>(std::log));
        case NodeKind::log: return logarithm(x, static_cast<double (*)(double)>(std::log10));
        case NodeKind::exp:
            if (x > kLargestExp) return std::nullopt;
            return std::exp(x);
        case NodeKind::sin: return std::sin(x);
        case NodeKind::cos: return std::cos(x);
        case NodeKind::tan:
            if (std::fabs(std::cos(x)) < kSmallest) return std::nullopt;
            return std::tan(x);
        case NodeKind::cot:
            if (std::fabs(std::sin(x)) < kSmallest) return std::nullopt;
            return 1.0 / std::tan(x);
        case NodeKind::sec:
            if (std::fabs(std::cos(x)) < kSmallest) return std::nullopt;
            return 1.0 / std::cos(x);
        case NodeKind::csc:
            if (std::fabs(std::sin(x)) < kSmallest) return std::nullopt;
            return 1.0 / std::sin(x);
        case NodeKind::arcsin:
            if (x < -1.0 || x > 1.0) return std::nullopt;
            return std::asin(x);
        case NodeKind::arccos:
            if (x < -1.0 || x > 1.0) return std::nullopt;
            return std::acos(x);
        case NodeKind::arctan: return std::atan(x);
        case NodeKind::arccot: return kHalfPi - std::atan(x);
        case NodeKind::arcsec: return reciprocal_arc(x, static_cast<double (*)(double)>(std::acos));
        case NodeKind::arccsc: return reciprocal_arc(x, static_cast<double (*)(double)>(std::asin));
        default:  // numerals, named values and limits nodes keep their values
            return std::nullopt;
    }
}

bool keeps_its_value(NodeKind kind) {
    return kind == NodeKind::numeral || kind == NodeKind::named_value || kind == NodeKind::limits;
}

// Evaluates one operand; false when the evaluation has become undefined.
bool evaluate_operand(FormulaContext& context, ExprNode* operand);

void evaluate_node(FormulaContext& context, ExprNode& node) {
    if (context.undefined) return;
    if (node.kind != NodeKind::integral && !evaluate_operand(context, node.left.get())) return;
    if (!evaluate_operand(context, node.right.get())) return;
    if (keeps_its_value(node.kind)) return;

    Result result;
    if (node.kind == NodeKind::integral) {
        result = integrate(context, node);
    } else {
        const double x = node.left ? node_value(context, *node.left) : 0.0;
        const double y = node.right ? node_value(context, *node.right) : 0.0;
        result = compute(node.kind, x, y);
    }
    // An infinite or invalid result has no value either, whatever produced it.
    if (!result || !std::isfinite(*result)) {
        context.undefined = true;
        return;
    }
    node.value = *result;
}

bool evaluate_operand(FormulaContext& context, ExprNode* operand) {
    if (!operand) return true;
    evaluate_node(context, *operand);
    if (context.undefined) return false;
    if (node_value(context, *operand) == kUndefinedMarker) {
        context.undefined = true;
        return false;
    }
    return true;
}

}  // namespace

double evaluate_tree(FormulaContext& context, ExprNode& root) {
    context.undefined = false;
    evaluate_node(context, root);
    // A formula that is one unbound variable has no value either.
    if (!context.undefined && node_value(context, root) == kUndefinedMarker)
        context.undefined = true;
    return context.undefined ? 0.0 : node_value(context, root);
}

}  // namespace qx::expr
