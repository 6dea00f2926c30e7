// isreduced: whether a fraction of polynomials in x is in lowest terms. Numerator and
// denominator are fitted as polynomials from their values at x = 0 ... 10, and the fraction
// has a common factor when the Euclidean algorithm on the coefficients leaves no remainder.
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <numeric>
#include <vector>

#include "expr/equivalence.h"
#include "expr/equivalence_internal.h"
#include "expr/expr.h"

namespace qx::expr {

namespace {

constexpr std::size_t kReducedBuffer = 500;
constexpr int kSamples = 11;      // x = 0, 1, ..., 10
constexpr int kFitDegree = 6;     // Newton coefficients converted up to this degree
constexpr int kMaxDegree = 10;
constexpr double kCheckPoint = 20.0;
constexpr double kAbsoluteTolerance = 1e-5;
constexpr double kCoefficientZero = 1e-6;
constexpr std::size_t kSlotX = 'x' - 'a';
// Whole numbers beyond this cannot be told apart as doubles; their gcd is not judged.
constexpr double kLargestWhole = 1e15;

using Polynomial = std::array<double, kMaxDegree + 1>;  // coefficient of x^k at k

// Stirling numbers of the first kind s(n, k): x(x-1)...(x-n+1) = sum of s(n, k) x^k.
constexpr std::array<std::array<double, kFitDegree + 1>, kFitDegree + 1> kStirling = {{
    {1, 0, 0, 0, 0, 0, 0},
    {0, 1, 0, 0, 0, 0, 0},
    {0, -1, 1, 0, 0, 0, 0},
    {0, 2, -3, 1, 0, 0, 0},
    {0, -6, 11, -6, 1, 0, 0},
    {0, 24, -50, 35, -10, 1, 0},
    {0, -120, 274, -225, 85, -15, 1},
}};

double evaluate_polynomial(const Polynomial& p, double x) {
    double value = 0.0;
    for (int k = kMaxDegree; k >= 0; --k) value = value * x + p[static_cast<std::size_t>(k)];
    return value;
}

// The polynomial through the subtree's values at x = 0 ... 10, checked at x = 20; nothing
// when a value is undefined or the check fails. The variable x keeps the value 20.
std::optional<Polynomial> fit_polynomial(FormulaContext& context, ExprNode& node) {
    std::array<double, kSamples> differences{};
    for (int i = 0; i < kSamples; ++i) {
        context.variables[kSlotX] = i;
        differences[static_cast<std::size_t>(i)] = evaluate_tree(context, node);
        if (context.undefined) return std::nullopt;
    }
    // Forward differences in place: afterwards differences[i] is the i-th difference at 0.
    for (int order = 1; order < kSamples; ++order)
        for (int i = kSamples - 1; i >= order; --i)
            differences[static_cast<std::size_t>(i)] -= differences[static_cast<std::size_t>(i - 1)];
    Polynomial p{};
    double factorial = 1.0;
    for (int i = 0; i <= kFitDegree; ++i) {
        if (i > 0) factorial *= i;
        const double newton = differences[static_cast<std::size_t>(i)] / factorial;
        for (int k = 0; k <= i; ++k)
            p[static_cast<std::size_t>(k)] += newton * kStirling[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
    }
    context.variables[kSlotX] = kCheckPoint;
    const double value = evaluate_tree(context, node);
    if (context.undefined) return std::nullopt;
    if (std::fabs(evaluate_polynomial(p, kCheckPoint) - value) > kAbsoluteTolerance) return std::nullopt;
    return p;
}

int degree_of(const Polynomial& p) {
    for (int k = kMaxDegree; k >= 1; --k)
        if (std::fabs(p[static_cast<std::size_t>(k)]) > kCoefficientZero) return k;
    return 0;
}

// A constant as a whole number times a power of pi (pi written as a factor, 3pi/4 or pi/2):
// the whole number and the power, lowest power first; nothing when no power up to the third
// leaves a whole number.
constexpr int kHighestPiPower = 3;
struct WholeTimesPi {
    double whole;
    int pi_power;
};

std::optional<WholeTimesPi> as_whole_times_pi(double value) {
    double scaled = value;
    for (int power = 0; power <= kHighestPiPower; ++power, scaled /= std::numbers::pi) {
        const double whole = std::round(scaled);
        if (std::fabs(scaled - whole) <= kCoefficientZero && std::fabs(whole) <= kLargestWhole && whole != 0.0)
            return WholeTimesPi{whole, power};
        if (value == 0.0) return WholeTimesPi{0.0, 0};
    }
    return std::nullopt;
}

// Two constants: whole numbers (each perhaps times a power of pi) whose greatest common
// divisor is at most 1, pi not standing in both.
bool constants_reduced(double numerator, double denominator) {
    const std::optional<WholeTimesPi> n = as_whole_times_pi(numerator);
    const std::optional<WholeTimesPi> d = as_whole_times_pi(denominator);
    if (!n || !d) return false;
    if (n->pi_power > 0 && d->pi_power > 0) return false;
    return std::gcd(static_cast<std::int64_t>(n->whole), static_cast<std::int64_t>(d->whole)) <= 1;
}

// The Euclidean algorithm on two polynomials of degree at least 1: false as soon as a
// remainder vanishes (a common factor), true when one of degree 0 is left.
bool coprime(std::vector<double> a, std::vector<double> b) {
    while (true) {
        // a := a mod b by long division from the top coefficient down.
        const std::size_t degree_b = b.size() - 1;
        for (std::size_t top = a.size(); top-- > degree_b;) {
            const double q = a[top] / b[degree_b];
            for (std::size_t k = 0; k <= degree_b; ++k) a[top - degree_b + k] -= q * b[k];
        }
        std::vector<double> remainder(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(std::min(a.size(), degree_b)));
        if (remainder.empty()) remainder.push_back(0.0);
        while (remainder.size() > 1 && std::fabs(remainder.back()) < kCoefficientZero) remainder.pop_back();
        double size = 0.0;
        for (double c : remainder) size += std::fabs(c);
        if (size < kCoefficientZero) return false;
        if (remainder.size() == 1) return true;
        a = std::move(b);
        b = std::move(remainder);
    }
}

std::vector<double> coefficients(const Polynomial& p, int degree) {
    return std::vector<double>(p.begin(), p.begin() + degree + 1);
}

}  // namespace

bool isreduced(FormulaContext& context, std::string_view text) {
    if (text.empty() || text[0] == '\0') return true;
    const std::optional<std::string> working = equivalence::working_text(text, kReducedBuffer);
    if (!working) return false;
    ExprTree tree = parse_formula(context, *working);
    if (context.syntax_error || !tree) return false;
    if (tree->kind != NodeKind::quotient || !tree->left || !tree->right) return true;
    const std::optional<Polynomial> numerator = fit_polynomial(context, *tree->left);
    if (!numerator) return false;
    const std::optional<Polynomial> denominator = fit_polynomial(context, *tree->right);
    if (!denominator) return false;
    const int degree_n = degree_of(*numerator);
    const int degree_d = degree_of(*denominator);
    if (degree_n == 0 && degree_d == 0) return constants_reduced((*numerator)[0], (*denominator)[0]);
    if (degree_n == 0 || degree_d == 0) return true;
    return coprime(coefficients(*numerator, degree_n), coefficients(*denominator, degree_d));
}

}  // namespace qx::expr
