// samenumber: two texts that are each one number, compared within a tolerance. Each is parsed,
// checked to be free of letters, evaluated, and given a bound on the rounding error its
// evaluation can carry, so that a tolerance of 0 means exact: the numbers are equal as far as
// the arithmetic can tell, never by a fixed band that would make 1.6·10⁻¹⁹ equal 1.7·10⁻¹⁹.
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "expr/equivalence.h"
#include "expr/equivalence_internal.h"
#include "expr/expr.h"
#include "mathtext/codes.h"

namespace qx::expr {

namespace {

constexpr std::size_t kNumberBuffer = mathtext::max_text_codes + 1;
// The parser holds the degree to ten digits; a number compared exactly needs it in full.
constexpr double kParsedDegree = 0.017453292;
constexpr double kUnitRoundoff = 0x1p-53;
// What one step adds to the error, relative to its result: the operations round to the
// nearest double and the library functions stay within a unit in the last place.
constexpr double kStepRounding = 2 * kUnitRoundoff;
// The bounds are first-order estimates; the comparison allows twice their sum.
constexpr double kBandSafety = 2.0;
// Below 2^53 a whole number is a double exactly, so reading it rounds nothing.
constexpr double kExactWholeLimit = 0x1p53;
constexpr double kNoBound = std::numeric_limits<double>::quiet_NaN();

struct Number {
    double value = 0.0;
    double error = 0.0;  // a bound on |value − the exact value of the formula|
};

// Whether the tree is a number: no formula variable, and no integral (whose variable of
// integration the integrand reads).
bool is_number(const ExprNode* node) {
    if (!node) return true;
    if (node->kind == NodeKind::integral) return false;
    if (node->kind == NodeKind::named_value && node->variable >= 0) return false;
    return is_number(node->left.get()) && is_number(node->right.get());
}

// Gives π, e, the degree and arccot their full precision: the parser and the arithmetic hold
// them to ten digits, which is far from exact. arccot u becomes π/2 + (−1)·arctan u.
void restore_constants(ExprTree& node) {
    if (!node) return;
    restore_constants(node->left);
    restore_constants(node->right);
    if (node->kind == NodeKind::named_value) {
        node->value = node->value > 3 ? std::numbers::pi : std::numbers::e;
    } else if (node->kind == NodeKind::numeral && node->value == kParsedDegree) {
        node->value = std::numbers::pi / 180;
    } else if (node->kind == NodeKind::arccot) {
        ExprTree arctan = make_node(NodeKind::arctan, std::move(node->left));
        ExprTree negated = make_node(NodeKind::product, make_numeral(-1.0), std::move(arctan));
        node = make_node(NodeKind::sum, make_numeral(std::numbers::pi / 2), std::move(negated));
    }
}

// How far a numeral's double may lie from the decimal written.
double numeral_error(double value) {
    if (std::fabs(value) < kExactWholeLimit && std::nearbyint(value) == value) return 0.0;
    return kUnitRoundoff * std::fabs(value);
}

// The error a function's result inherits from an error `e` in its argument x, through the
// size of the function's slope near x (v the function's value).
double inherited_error(NodeKind kind, double x, double v, double e) {
    switch (kind) {
        case NodeKind::absolute_value: return e;
        case NodeKind::square_root: return x > 0 ? e / (2 * v) : std::sqrt(e);
        case NodeKind::ln: return e / x;
        case NodeKind::log: return e / (x * std::numbers::ln10);
        case NodeKind::exp: return std::fabs(v) * e;
        case NodeKind::sin:
        case NodeKind::cos:
        case NodeKind::arctan: return e;
        case NodeKind::tan:
        case NodeKind::cot: return e * (1 + v * v);
        case NodeKind::sec:
        case NodeKind::csc: return e * v * v;
        case NodeKind::arcsin:
        case NodeKind::arccos: return std::fabs(x) < 1 ? e / std::sqrt(1 - x * x) : std::sqrt(2 * e);
        case NodeKind::arcsec:
        case NodeKind::arccsc: return std::fabs(x) > 1 ? e / (std::fabs(x) * std::sqrt(x * x - 1)) : std::sqrt(2 * e);
        // A factorial's argument is a whole number; an error in it is not smoothed but ignored.
        default: return 0.0;
    }
}

// x^y inherits y·x^(y−1) times x's error and x^y·ln x times y's.
double power_error(double x, double y, double v, double ex, double ey) {
    if (x == 0.0) return ex > 0 ? std::pow(ex, y) : 0.0;
    const double from_base = std::fabs(y * v / x) * ex;
    const double from_exponent = ey > 0 ? std::fabs(v * std::log(std::fabs(x))) * ey : 0.0;
    return from_base + from_exponent;
}

// A bound on the rounding error of the evaluated tree, from the values its nodes kept.
double rounding_error(const ExprNode& node) {
    const double v = node.value;
    if (node.kind == NodeKind::numeral) return numeral_error(v);
    if (node.kind == NodeKind::named_value) return kUnitRoundoff * std::fabs(v);
    const double x = node.left ? node.left->value : 0.0;
    const double ex = node.left ? rounding_error(*node.left) : 0.0;
    const double y = node.right ? node.right->value : 0.0;
    const double ey = node.right ? rounding_error(*node.right) : 0.0;
    double inherited = 0.0;
    switch (node.kind) {
        case NodeKind::sum:
        case NodeKind::difference: inherited = ex + ey; break;
        case NodeKind::product: inherited = std::fabs(y) * ex + std::fabs(x) * ey + ex * ey; break;
        case NodeKind::quotient:
            // A divisor within its error of 0 leaves no bound: NaN, which read_number refuses.
            inherited = std::fabs(y) > ey ? (ex + std::fabs(v) * ey) / (std::fabs(y) - ey) : kNoBound;
            break;
        case NodeKind::power: inherited = power_error(x, y, v, ex, ey); break;
        default: inherited = inherited_error(node.kind, x, v, ex); break;
    }
    return inherited + kStepRounding * std::fabs(v);
}

// The number a text holds, or nothing when it does not read, holds a letter or the infinity
// sign (which the parser reads as a large number), or has no value.
std::optional<Number> read_number(FormulaContext& context, std::string_view text) {
    const std::optional<std::string_view> view = equivalence::working_view(text, kNumberBuffer);
    if (!view || view->find(static_cast<char>(mathtext::MT_INFINITY)) != std::string_view::npos) return std::nullopt;
    ExprTree tree = parse_formula(context, *view);
    if (context.syntax_error || !tree || !is_number(tree.get())) return std::nullopt;
    restore_constants(tree);
    const double value = evaluate_tree(context, *tree);
    if (context.undefined || !std::isfinite(value)) return std::nullopt;
    const double error = rounding_error(*tree);
    if (!std::isfinite(error)) return std::nullopt;
    return Number{value, error};
}

}  // namespace

bool samenumber(FormulaContext& context, std::string_view first, std::string_view second, double tolerance) {
    if (!(tolerance >= 0.0)) return false;
    const std::optional<Number> a = read_number(context, first);
    if (!a) return false;
    const std::optional<Number> b = read_number(context, second);
    if (!b) return false;
    return std::fabs(a->value - b->value) <= tolerance + kBandSafety * (a->error + b->error);
}

}  // namespace qx::expr
