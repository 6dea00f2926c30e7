// The reading of a formula tree as a polynomial: numerals, atoms, sums, products, quotients by
// constants and whole powers, within bounds that keep a polynomial small enough to judge in
// microseconds; the roots of whole numbers split into whole numbers and roots of primes.
#include "expr/polynomial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "expr/expr.h"

namespace qx::expr::polynomial {

namespace {

// Whole numbers a double holds exactly; larger numerals are not read as whole numbers.
constexpr double kLargestWhole = 9007199254740992.0;  // 2^53
constexpr std::size_t kMaxTerms = 400;
// Radicands are split into square and square-free parts by trial division up to here.
constexpr std::int64_t kLargestRadicand = 1'000'000'000;

bool holds_letter(const ExprNode* node) {
    if (!node) return false;
    if (node->kind == NodeKind::named_value && node->variable >= 0) return true;
    return holds_letter(node->left.get()) || holds_letter(node->right.get());
}

// A text that names the sub-formula exactly: its kinds, variables and numbers, node by node.
void append_key(const ExprNode* node, std::string& key) {
    if (!node) {
        key += '.';
        return;
    }
    char part[48];
    std::snprintf(part, sizeof part, "(%d %d %.17g ", static_cast<int>(node->kind), node->variable,
                  node->kind == NodeKind::numeral || node->kind == NodeKind::named_value ? node->value : 0.0);
    key += part;
    append_key(node->left.get(), key);
    append_key(node->right.get(), key);
    key += ')';
}

std::optional<std::int64_t> whole_number(double value) {
    if (std::fabs(value) > kLargestWhole || value != std::floor(value)) return std::nullopt;
    return static_cast<std::int64_t>(value);
}

std::optional<Polynomial> constant(Rational value) {
    if (!value.valid()) return std::nullopt;
    Polynomial p;
    if (value.num != 0) p.terms[Monomial{}] = value;
    return p;
}

Polynomial atom_power(std::size_t atom) {
    Monomial monomial(atom + 1, 0);
    monomial[atom] = 1;
    Polynomial p;
    p.terms[monomial] = Rational{1, 1};
    return p;
}

// The constant value of a polynomial without atoms.
std::optional<Rational> constant_value(const Polynomial& p) {
    if (!p.is_constant()) return std::nullopt;
    return p.terms.empty() ? Rational{0, 1} : p.terms.begin()->second;
}

// Adds `coefficient` to the term of `monomial`, dropping it when it cancels.
bool accumulate(Polynomial& p, const Monomial& monomial, Rational coefficient) {
    Rational& slot = p.terms[monomial];
    slot = slot + coefficient;
    if (!slot.valid()) return false;
    if (slot.num == 0) p.terms.erase(monomial);
    return true;
}

// a + sign * b, the bound on the terms applying to the sum.
std::optional<Polynomial> add(Polynomial a, const Polynomial& b, Rational sign) {
    for (const auto& [monomial, coefficient] : b.terms)
        if (!accumulate(a, monomial, coefficient * sign)) return std::nullopt;
    if (a.terms.size() > kMaxTerms) return std::nullopt;
    return a;
}

void trim(Monomial& monomial) {
    while (!monomial.empty() && monomial.back() == 0) monomial.pop_back();
}

// The whole number n as s * s * m with m free of squares.
struct SquareSplit {
    std::int64_t root;                 // s
    std::vector<std::int64_t> primes;  // the primes of m, each once
};

SquareSplit split_squares(std::int64_t n) {
    SquareSplit split{1, {}};
    for (std::int64_t p = 2; p * p <= n; ++p) {
        int times = 0;
        while (n % p == 0) {
            n /= p;
            ++times;
        }
        for (int i = 0; i < times / 2; ++i) split.root *= p;
        if (times % 2 == 1) split.primes.push_back(p);
    }
    if (n > 1) split.primes.push_back(n);
    return split;
}

}  // namespace

std::int64_t PolynomialReader::root_of(std::size_t atom) const {
    return atom < kFixedAtoms ? 0 : atoms_[atom - kFixedAtoms].root_of;
}

Polynomial PolynomialReader::atom_term(const Atom& atom) {
    std::size_t index = 0;
    while (index < atoms_.size() && atoms_[index].key != atom.key) ++index;
    if (index == atoms_.size()) atoms_.push_back(atom);
    return atom_power(kFixedAtoms + index);
}

Polynomial PolynomialReader::whole_atom(const ExprNode& node) {
    std::string key;
    append_key(&node, key);
    return atom_term({key, 0});
}

std::optional<Polynomial> PolynomialReader::multiply(const Polynomial& a, const Polynomial& b) const {
    Polynomial product;
    for (const auto& [monomial_a, coefficient_a] : a.terms) {
        for (const auto& [monomial_b, coefficient_b] : b.terms) {
            Monomial monomial(std::max(monomial_a.size(), monomial_b.size()), 0);
            Rational coefficient = coefficient_a * coefficient_b;
            for (std::size_t i = 0; i < monomial.size(); ++i) {
                monomial[i] = exponent_in(monomial_a, i) + exponent_in(monomial_b, i);
                // The square of the root of p is p.
                const std::int64_t prime = root_of(i);
                for (; prime != 0 && monomial[i] >= 2; monomial[i] -= 2) coefficient = coefficient * Rational{prime, 1};
                if (monomial[i] > reading_.highest_exponent) return std::nullopt;
            }
            trim(monomial);
            if (!accumulate(product, monomial, coefficient) || product.terms.size() > kMaxTerms) return std::nullopt;
        }
    }
    return product;
}

std::optional<Polynomial> PolynomialReader::read_numeral(double value) const {
    if (reading_.fractions) {
        const std::optional<Rational> fraction = rational_of(value);
        return fraction ? constant(*fraction) : std::nullopt;
    }
    const std::optional<std::int64_t> whole = whole_number(value);
    return whole ? constant(Rational{*whole, 1}) : std::nullopt;
}

std::optional<Polynomial> PolynomialReader::read_quotient(ExprNode& node) {
    if (!reading_.fractions || !node.left || !node.right) return std::nullopt;
    const std::optional<Polynomial> dividend = read(*node.left);
    const std::optional<Polynomial> divisor = dividend ? read(*node.right) : std::nullopt;
    if (!divisor) return std::nullopt;
    const std::optional<Rational> value = constant_value(*divisor);
    if (!value || value->num == 0) return std::nullopt;
    const std::optional<Polynomial> inverse = constant(Rational{1, 1} / *value);
    return inverse ? multiply(*dividend, *inverse) : std::nullopt;
}

// With atoms, an exponent with a letter, or a constant one that is not whole, makes the power
// an atom; without them the exponent must read as a whole number.
PolynomialReader::Exponent PolynomialReader::exponent_of(ExprNode& exponent) {
    if (reading_.atoms) {
        if (holds_letter(&exponent)) return {ExponentKind::other, 0};
        const double value = evaluate_tree(context_, exponent);
        if (context_.undefined) return {ExponentKind::undefined, 0};
        const std::optional<std::int64_t> whole = whole_number(value);
        return whole ? Exponent{ExponentKind::whole, *whole} : Exponent{ExponentKind::other, 0};
    }
    const std::optional<Polynomial> read_exponent = read(exponent);
    if (!read_exponent) return {ExponentKind::undefined, 0};
    const std::optional<Rational> value = constant_value(*read_exponent);
    if (!value || !value->is_integer()) return {ExponentKind::other, 0};
    return {ExponentKind::whole, value->num};
}

// A power with a whole exponent up to the reading's highest is multiplied out; a negative
// whole exponent is a fraction inside the formula.
std::optional<Polynomial> PolynomialReader::read_power(ExprNode& node) {
    const Exponent exponent = exponent_of(*node.right);
    if (exponent.kind == ExponentKind::undefined) return std::nullopt;
    if (exponent.kind == ExponentKind::other) return reading_.atoms ? std::optional(whole_atom(node)) : std::nullopt;
    if (exponent.whole < 0 || exponent.whole > reading_.highest_power) return std::nullopt;
    const std::optional<Polynomial> base = read(*node.left);
    if (!base) return std::nullopt;
    std::optional<Polynomial> power = constant(Rational{1, 1});
    for (std::int64_t i = 0; i < exponent.whole && power; ++i) power = multiply(*power, *base);
    return power;
}

// The root of a whole number n = s * s * m is s times the roots of the primes of m; any other
// root is an atom.
std::optional<Polynomial> PolynomialReader::read_root(ExprNode& node) {
    const std::optional<Polynomial> radicand = read(*node.left);
    if (!radicand) return std::nullopt;
    if (radicand->terms.empty()) return Polynomial{};
    const std::optional<Rational> value = constant_value(*radicand);
    if (!value || !value->is_integer() || value->num < 0 || value->num > kLargestRadicand) return whole_atom(node);
    const SquareSplit split = split_squares(value->num);
    std::optional<Polynomial> root = constant(Rational{split.root, 1});
    for (std::size_t i = 0; i < split.primes.size() && root; ++i) {
        const std::int64_t prime = split.primes[i];
        root = multiply(*root, atom_term({"root " + std::to_string(prime), prime}));
    }
    return root;
}

std::optional<Polynomial> PolynomialReader::read(ExprNode& node) {
    const auto operands = [this, &node]() -> std::optional<std::pair<Polynomial, Polynomial>> {
        if (!node.left || !node.right) return std::nullopt;
        std::optional<Polynomial> a = read(*node.left);
        std::optional<Polynomial> b = a ? read(*node.right) : std::nullopt;
        if (!b) return std::nullopt;
        return std::make_pair(std::move(*a), std::move(*b));
    };
    switch (node.kind) {
        case NodeKind::numeral: return read_numeral(node.value);
        case NodeKind::named_value:
            if (node.variable >= 0) return atom_power(static_cast<std::size_t>(node.variable));
            return atom_power(node.value > 3.0 ? kPiAtom : kEulerAtom);
        case NodeKind::sum:
        case NodeKind::difference: {
            auto pair = operands();
            if (!pair) return std::nullopt;
            return add(std::move(pair->first), pair->second, Rational{node.kind == NodeKind::sum ? 1 : -1, 1});
        }
        case NodeKind::product: {
            auto pair = operands();
            return pair ? multiply(pair->first, pair->second) : std::nullopt;
        }
        case NodeKind::quotient: return read_quotient(node);
        case NodeKind::power: return node.left && node.right ? read_power(node) : std::nullopt;
        case NodeKind::square_root:
            return reading_.atoms && node.left ? read_root(node) : std::nullopt;
        default: return reading_.atoms ? std::optional(whole_atom(node)) : std::nullopt;
    }
}

}  // namespace qx::expr::polynomial
