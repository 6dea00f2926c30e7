// The arithmetic of the node kinds: each operator's and function's value from its operands'
// values, with every domain rule (no value for a divisor near 0, a logarithm of a number near
// or below 0, a power that would overflow ...). Shared by the tree walk and the compiled steps,
// which must agree exactly.
#pragma once

#include <cmath>
#include <limits>

#include "expr/expr_node.h"
#include "expr/formula_context.h"

namespace qx::expr {

namespace arithmetic {

constexpr double kSmallest = 1e-6;  // smallest divisor, log argument, cosine under tan ...
constexpr double kLargestExp = 100.0;
constexpr double kPowerGuardOffset = 0.01;
constexpr double kPowerGuardLimit = 8.98846567431158e307;
constexpr double kHalfPi = 1.570796327;

// No value is given as NaN: every caller refuses a result that is not finite anyway, and a
// plain double comes back in a register where an optional would go through memory.
inline constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
using Result = double;

inline Result divide(double x, double y) {
    if (std::fabs(y) < kSmallest) return kNoValue;
    return x / y;
}

inline Result factorial(double x, FactorialRange range) {
    if (x < 0.0 || x > largest_factorial(range)) return kNoValue;
    double product = 1.0;
    for (int k = 2; k <= static_cast<int>(x); ++k) product *= k;
    return product;
}

// Within these bounds y·ln(|x| + 0.01) stays below 600, far from the overflow guard's limit
// (about 709.1), so the guard's logarithm need not be taken.
constexpr double kGuardFreeExponent = 64.0;
constexpr double kGuardFreeBase = 1e4;

// Whether y has no fractional part, as y == trunc(y) tells, without the library call the
// baseline instruction set needs for trunc: below 2^52 a whole number survives the round trip
// through a 64-bit integer; from there on every double is whole, and NaN never is.
inline bool is_whole(double y) {
    constexpr double kAllWhole = 4503599627370496.0;  // 2^52
    if (!(std::fabs(y) < kAllWhole)) return !std::isnan(y);
    return static_cast<double>(static_cast<long long>(y)) == y;
}

// Besides a negative base under a fractional exponent, refuses what would overflow, judged by
// y·ln(|x| + 0.01), and a zero base under a negative exponent.
inline Result power(double x, double y) {
    if (x < 0.0 && !is_whole(y)) return kNoValue;
    const bool guard_needed = !(std::fabs(y) <= kGuardFreeExponent && std::fabs(x) < kGuardFreeBase);
    if (guard_needed && y * std::log(std::fabs(x) + kPowerGuardOffset) > std::log(kPowerGuardLimit)) {
        return kNoValue;
    }
    if (x == 0.0 && y < 0.0) return kNoValue;
    // Small whole exponents by multiplication, within a unit or two in the last place of the
    // power function and several times faster.
    if (y == 2.0) return x * x;
    if (y == 1.0) return x;
    if (y == 3.0) return x * x * x;
    if (y == 4.0) return (x * x) * (x * x);
    if (y == -1.0) return 1.0 / x;
    if (y == -2.0) return 1.0 / (x * x);
    return std::pow(x, y);
}

inline Result logarithm(double x, double (*log_function)(double)) {
    if (!(x > 0.0) || x < kSmallest) return kNoValue;
    return log_function(x);
}

inline Result reciprocal_arc(double x, double (*arc_function)(double)) {
    if (std::fabs(x) < kSmallest || std::fabs(x) < 1.0) return kNoValue;
    return arc_function(1.0 / x);
}

}  // namespace arithmetic

// The value of a node of an operator or function kind from its operands' values (the right
// operand 0 for a function), or NaN where it has none. The result may also be infinite.
[[gnu::always_inline]] inline double compute_node(NodeKind kind, double x, double y,
                                                  FactorialRange factorials = FactorialRange::evaluated) {
    using namespace arithmetic;
    switch (kind) {
        case NodeKind::sum: return x + y;
        case NodeKind::difference: return x - y;
        case NodeKind::product: return x * y;
        case NodeKind::quotient: return divide(x, y);
        case NodeKind::factorial: return factorial(x, factorials);
        case NodeKind::absolute_value: return std::fabs(x);
        case NodeKind::power: return power(x, y);
        case NodeKind::square_root:
            if (x < 0.0) return kNoValue;
            return std::sqrt(x);
        case NodeKind::ln: return logarithm(x, static_cast<double (*)(double)>(std::log));
        case NodeKind::log: return logarithm(x, static_cast<double (*)(double)>(std::log10));
        case NodeKind::exp:
            if (x > kLargestExp) return kNoValue;
            return std::exp(x);
        case NodeKind::sin: return std::sin(x);
        case NodeKind::cos: return std::cos(x);
        case NodeKind::tan:
            if (std::fabs(std::cos(x)) < kSmallest) return kNoValue;
            return std::tan(x);
        case NodeKind::cot:
            if (std::fabs(std::sin(x)) < kSmallest) return kNoValue;
            return 1.0 / std::tan(x);
        case NodeKind::sec:
            if (std::fabs(std::cos(x)) < kSmallest) return kNoValue;
            return 1.0 / std::cos(x);
        case NodeKind::csc:
            if (std::fabs(std::sin(x)) < kSmallest) return kNoValue;
            return 1.0 / std::sin(x);
        case NodeKind::arcsin:
            if (x < -1.0 || x > 1.0) return kNoValue;
            return std::asin(x);
        case NodeKind::arccos:
            if (x < -1.0 || x > 1.0) return kNoValue;
            return std::acos(x);
        case NodeKind::arctan: return std::atan(x);
        case NodeKind::arccot: return kHalfPi - std::atan(x);
        case NodeKind::arcsec: return reciprocal_arc(x, static_cast<double (*)(double)>(std::acos));
        case NodeKind::arccsc: return reciprocal_arc(x, static_cast<double (*)(double)>(std::asin));
        default:  // numerals, named values and limits nodes keep their values
            return kNoValue;
    }
}

}  // namespace qx::expr
