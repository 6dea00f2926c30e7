// Exact fractions and polynomials of the form tests, and the reading of a formula tree as a
// polynomial.
#include "expr/polynomial.h"

#include <cmath>
#include <limits>
#include <numeric>

namespace qx::expr::polynomial {

namespace {

using Wide = __int128;

constexpr Rational kInvalid{0, 0};
constexpr Wide kLargest = std::numeric_limits<std::int64_t>::max();
// Bounds that keep a polynomial small enough to judge in microseconds.
constexpr int kMaxPower = 40;
constexpr int kMaxExponent = 200;
constexpr std::size_t kMaxTerms = 400;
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

using Terms = std::map<Monomial, Rational>;

// Adds `coefficient` to the term of `monomial`, dropping it when it cancels.
bool accumulate(Terms& terms, const Monomial& monomial, Rational coefficient) {
    Rational& slot = terms[monomial];
    slot = slot + coefficient;
    if (!slot.valid()) return false;
    if (slot.num == 0) terms.erase(monomial);
    return terms.size() <= kMaxTerms;
}

std::optional<Polynomial> constant(Rational value) {
    if (!value.valid()) return std::nullopt;
    Polynomial p;
    if (value.num != 0) p.terms[Monomial{}] = value;
    return p;
}

std::optional<Polynomial> symbol(int index) {
    Monomial monomial{};
    monomial[static_cast<std::size_t>(index)] = 1;
    Polynomial p;
    p.terms[monomial] = Rational{1, 1};
    return p;
}

std::optional<Polynomial> add(const Polynomial& a, const Polynomial& b, Rational sign) {
    Polynomial sum = a;
    for (const auto& [monomial, coefficient] : b.terms)
        if (!accumulate(sum.terms, monomial, coefficient * sign)) return std::nullopt;
    return sum;
}

std::optional<Polynomial> multiply(const Polynomial& a, const Polynomial& b) {
    Polynomial product;
    for (const auto& [ma, ca] : a.terms) {
        for (const auto& [mb, cb] : b.terms) {
            Monomial m{};
            for (std::size_t i = 0; i < m.size(); ++i) {
                const int exponent = ma[i] + mb[i];
                if (exponent > kMaxExponent) return std::nullopt;
                m[i] = static_cast<std::uint8_t>(exponent);
            }
            if (!accumulate(product.terms, m, ca * cb)) return std::nullopt;
        }
    }
    return product;
}

// The constant value of a polynomial without symbols.
std::optional<Rational> constant_value(const Polynomial& p) {
    if (!p.is_constant()) return std::nullopt;
    return p.terms.empty() ? Rational{0, 1} : p.terms.begin()->second;
}

std::optional<Polynomial> power(const Polynomial& base, const Polynomial& exponent) {
    const std::optional<Rational> n = constant_value(exponent);
    if (!n || !n->is_integer() || n->num < 0 || n->num > kMaxPower) return std::nullopt;
    std::optional<Polynomial> result = constant(Rational{1, 1});
    for (std::int64_t i = 0; i < n->num && result; ++i) result = multiply(*result, base);
    return result;
}

std::optional<Polynomial> quotient(const Polynomial& a, const Polynomial& b) {
    const std::optional<Rational> divisor = constant_value(b);
    if (!divisor || divisor->num == 0) return std::nullopt;
    const std::optional<Polynomial> inverse = constant(Rational{1, 1} / *divisor);
    return inverse ? multiply(a, *inverse) : std::nullopt;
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

bool Polynomial::is_constant() const {
    return terms.empty() || (terms.size() == 1 && terms.begin()->first == Monomial{});
}

std::array<bool, kSymbolCount> Polynomial::symbols() const {
    std::array<bool, kSymbolCount> used{};
    for (const auto& term : terms)
        for (std::size_t i = 0; i < used.size(); ++i) used[i] = used[i] || term.first[i] > 0;
    return used;
}

int Polynomial::degree_in(int symbol_index) const {
    int degree = 0;
    for (const auto& term : terms) degree = std::max<int>(degree, term.first[static_cast<std::size_t>(symbol_index)]);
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

std::optional<Polynomial> polynomial_of(const ExprNode& node) {
    const auto operands = [&node]() -> std::optional<std::pair<Polynomial, Polynomial>> {
        if (!node.left || !node.right) return std::nullopt;
        std::optional<Polynomial> a = polynomial_of(*node.left);
        std::optional<Polynomial> b = a ? polynomial_of(*node.right) : std::nullopt;
        if (!b) return std::nullopt;
        return std::make_pair(std::move(*a), std::move(*b));
    };
    switch (node.kind) {
        case NodeKind::numeral: {
            const std::optional<Rational> value = rational_of(node.value);
            return value ? constant(*value) : std::nullopt;
        }
        case NodeKind::named_value:
            if (node.variable >= 0) return symbol(node.variable);
            return symbol(node.value > 3.0 ? kPiSymbol : kEulerSymbol);
        case NodeKind::sum:
        case NodeKind::difference: {
            auto pair = operands();
            if (!pair) return std::nullopt;
            return add(pair->first, pair->second, Rational{node.kind == NodeKind::sum ? 1 : -1, 1});
        }
        case NodeKind::product: {
            auto pair = operands();
            return pair ? multiply(pair->first, pair->second) : std::nullopt;
        }
        case NodeKind::quotient: {
            auto pair = operands();
            return pair ? quotient(pair->first, pair->second) : std::nullopt;
        }
        case NodeKind::power: {
            auto pair = operands();
            return pair ? power(pair->first, pair->second) : std::nullopt;
        }
        default: return std::nullopt;
    }
}

}  // namespace qx::expr::polynomial
