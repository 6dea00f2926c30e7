// Definite integrals by the trapezoid rule, doubling the strips until two estimates agree.
#include <cmath>

#include "expr/evaluation.h"
#include "expr/expr.h"

namespace qx::expr {

namespace {

constexpr int kFirstStrips = 10;
constexpr int kMostStrips = 640;
constexpr double kEndWeight = 0.5;
constexpr double kTolerance = 0.0001;
// An estimate this small against the sum of its samples' magnitudes is rounding left over
// from terms that cancel (1/x from −1 to 1) and counts as 0, so that it can settle.
constexpr double kCancellation = 1e-12;

// One full evaluation of a subtree; an undefined value gives nothing.
std::optional<double> sample(FormulaContext& context, ExprNode& tree) {
    const double value = evaluate_tree(context, tree);
    if (context.undefined) return std::nullopt;
    return value;
}

// The trapezoid estimate with n strips. An undefined sample counts as 0, so the integral of
// 1/x from −1 to 1 comes out as 0.
double trapezoid(FormulaContext& context, ExprNode& integrand, double& variable, double a, double b,
                 int n) {
    const double width = (b - a) / n;
    double sum = 0.0;
    double magnitude = 0.0;
    auto add = [&](double point, double weight) {
        variable = point;
        const double f = weight * sample(context, integrand).value_or(0.0);
        sum += f;
        magnitude += std::fabs(f);
    };
    add(a, kEndWeight);
    for (int i = 1; i < n; ++i) add(a + width * i, 1.0);
    add(b, kEndWeight);
    if (std::fabs(sum) <= kCancellation * magnitude) return 0.0;
    return width * sum;
}

std::optional<double> settle(FormulaContext& context, ExprNode& integrand, double& variable,
                             double a, double b) {
    double previous = kUndefinedMarker;
    for (int n = kFirstStrips; n <= kMostStrips; n *= 2) {
        const double estimate = trapezoid(context, integrand, variable, a, b, n);
        if (std::fabs(estimate) * kTolerance >= std::fabs(estimate - previous)) return estimate;
        previous = estimate;
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> integrate(FormulaContext& context, ExprNode& integral) {
    if (!integral.left || !integral.right || !integral.right->left || !integral.right->right) {
        return std::nullopt;
    }
    ExprNode& limits = *integral.right;
    const std::optional<double> a = sample(context, *limits.left);
    const std::optional<double> b = a ? sample(context, *limits.right) : std::nullopt;
    const int slot = static_cast<int>(limits.value);
    if (!a || !b || slot < 0 || slot >= kVariableCount) return std::nullopt;

    double& variable = context.variables[static_cast<std::size_t>(slot)];
    const double former = variable;
    const std::optional<double> value = settle(context, *integral.left, variable, *a, *b);
    variable = former;
    // The samples cleared and set the flag as they went; the integral's own result decides.
    context.undefined = false;
    return value;
}

}  // namespace qx::expr
