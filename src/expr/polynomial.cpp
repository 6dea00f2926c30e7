// Exact fractions, and what a polynomial tells of its terms: the atoms it uses, its degrees and
// its content.
#include "expr/polynomial.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qx::expr::polynomial {

namespace {

using Wide = __int128;

constexpr Rational kInvalid{0, 0};
constexpr Wide kLargest = std::numeric_limits<std::int64_t>::max();
constexpr int kMaxDecimalPlaces = 9;

Wide wide_gcd(Wide a, Wide b) {
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (b != 0) {
        const Wide r = a % b;
        a = b;
        b = r;
    }
    return a;
}

Rational reduced(Wide num, Wide den) {
    if (den == 0) return kInvalid;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const Wide g = wide_gcd(num, den);
    if (g > 1) {
        num /= g;
        den /= g;
    }
    if (num > kLargest || num < -kLargest || den > kLargest) return kInvalid;
    return {static_cast<std::int64_t>(num), static_cast<std::int64_t>(den)};
}

}  // namespace

Rational operator+(Rational a, Rational b) {
    if (!a.valid() || !b.valid()) return kInvalid;
    return reduced(Wide{a.num} * b.den + Wide{b.num} * a.den, Wide{a.den} * b.den);
}
Rational operator-(Rational a, Rational b) { return a + Rational{-b.num, b.den}; }
Rational operator*(Rational a, Rational b) {
    if (!a.valid() || !b.valid()) return kInvalid;
    return reduced(Wide{a.num} * b.num, Wide{a.den} * b.den);
}
Rational operator/(Rational a, Rational b) {
    if (!a.valid() || !b.valid() || b.num == 0) return kInvalid;
    return reduced(Wide{a.num} * b.den, Wide{a.den} * b.num);
}

std::optional<Rational> rational_of(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    double scale = 1.0;
    for (int places = 0; places <= kMaxDecimalPlaces; ++places, scale *= 10.0) {
        const double scaled = value * scale;
        const double whole = std::round(scaled);
        if (std::fabs(whole) > 9e15) return std::nullopt;
        if (std::fabs(scaled - whole) <= 1e-9 * std::max(1.0, std::fabs(scaled)))
            return reduced(static_cast<Wide>(whole), static_cast<Wide>(scale));
    }
    return std::nullopt;
}

std::int64_t integer_gcd(std::int64_t a, std::int64_t b) { return static_cast<std::int64_t>(wide_gcd(a, b)); }

int exponent_in(const Monomial& monomial, std::size_t atom) { return atom < monomial.size() ? monomial[atom] : 0; }

bool Polynomial::is_constant() const { return terms.empty() || (terms.size() == 1 && terms.begin()->first.empty()); }

std::vector<std::size_t> Polynomial::atoms() const {
    std::vector<bool> used;
    for (const auto& term : terms) {
        const Monomial& monomial = term.first;
        if (used.size() < monomial.size()) used.resize(monomial.size(), false);
        for (std::size_t i = 0; i < monomial.size(); ++i) used[i] = used[i] || monomial[i] > 0;
    }
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < used.size(); ++i)
        if (used[i]) found.push_back(i);
    return found;
}

bool Polynomial::uses(std::size_t atom) const {
    for (const auto& term : terms)
        if (exponent_in(term.first, atom) > 0) return true;
    return false;
}

int Polynomial::degree_in(std::size_t atom) const {
    int degree = 0;
    for (const auto& term : terms) degree = std::max(degree, exponent_in(term.first, atom));
    return degree;
}

bool Polynomial::has_integer_coefficients() const {
    for (const auto& term : terms)
        if (!term.second.is_integer()) return false;
    return true;
}

std::int64_t integer_content(const Polynomial& p) {
    std::int64_t content = 0;
    for (const auto& term : p.terms) {
        if (!term.second.is_integer()) return 0;
        content = integer_gcd(content, term.second.num);
    }
    return content;
}

}  // namespace qx::expr::polynomial
