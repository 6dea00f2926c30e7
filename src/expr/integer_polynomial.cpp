// Formula trees read as polynomials with whole-number coefficients, their content, and the
// test for a common factor by greatest common divisors modulo a prime.
#include "expr/integer_polynomial.h"

#include <cmath>
#include <cstdio>
#include <numeric>

#include "expr/expr.h"

namespace qx::expr::polynomial {

namespace {

// Whole numbers a double holds exactly; larger numerals are not read.
constexpr double kLargestWhole = 9007199254740992.0;  // 2^53
constexpr int kHighestPower = 32;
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

Terms single_term(const Monomial& monomial, std::int64_t coefficient) {
    Terms terms;
    if (coefficient != 0) terms[monomial] = coefficient;
    return terms;
}

Terms constant(std::int64_t value) { return single_term({}, value); }

void trim(Monomial& monomial) {
    while (!monomial.empty() && monomial.back() == 0) monomial.pop_back();
}

// a + sign * b; nothing when a coefficient overflows.
std::optional<Terms> add(Terms a, const Terms& b, std::int64_t sign) {
    for (const auto& [monomial, coefficient] : b) {
        std::int64_t scaled = 0;
        std::int64_t sum = 0;
        if (__builtin_mul_overflow(coefficient, sign, &scaled) || __builtin_add_overflow(a[monomial], scaled, &sum))
            return std::nullopt;
        if (sum == 0) a.erase(monomial);
        else a[monomial] = sum;
    }
    if (a.size() > kMaxTerms) return std::nullopt;
    return a;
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

Terms PolynomialReader::atom_term(const Atom& atom) {
    std::size_t index = 0;
    while (index < atoms_.size() && atoms_[index].key != atom.key) ++index;
    if (index == atoms_.size()) atoms_.push_back(atom);
    Monomial monomial(index + 1, 0);
    monomial[index] = 1;
    Terms terms;
    terms[monomial] = 1;
    return terms;
}

std::optional<Terms> PolynomialReader::multiply(const Terms& a, const Terms& b) const {
    Terms product;
    for (const auto& [monomial_a, coefficient_a] : a) {
        for (const auto& [monomial_b, coefficient_b] : b) {
            Monomial monomial(std::max(monomial_a.size(), monomial_b.size()), 0);
            std::int64_t coefficient = 0;
            if (__builtin_mul_overflow(coefficient_a, coefficient_b, &coefficient)) return std::nullopt;
            for (std::size_t i = 0; i < monomial.size(); ++i) {
                monomial[i] = (i < monomial_a.size() ? monomial_a[i] : 0) + (i < monomial_b.size() ? monomial_b[i] : 0);
                // The square of the root of p is p.
                const std::int64_t prime = atoms_[i].root_of;
                while (prime != 0 && monomial[i] >= 2) {
                    if (__builtin_mul_overflow(coefficient, prime, &coefficient)) return std::nullopt;
                    monomial[i] -= 2;
                }
            }
            trim(monomial);
            std::optional<Terms> sum = add(std::move(product), single_term(monomial, coefficient), 1);
            if (!sum) return std::nullopt;
            product = std::move(*sum);
        }
    }
    return product;
}

// A power with a whole exponent from 0 to 32 is multiplied out; one with letters in its
// exponent, or a constant exponent that is not whole, is an atom; a negative whole exponent
// is a fraction inside the formula.
std::optional<Terms> PolynomialReader::read_power(ExprNode& node) {
    if (holds_letter(node.right.get())) return whole_atom(node);
    const double exponent = evaluate_tree(context_, *node.right);
    if (context_.undefined) return std::nullopt;
    const std::optional<std::int64_t> whole = whole_number(exponent);
    if (!whole) return whole_atom(node);
    if (*whole < 0 || *whole > kHighestPower) return std::nullopt;
    const std::optional<Terms> base = read(*node.left);
    if (!base) return std::nullopt;
    Terms power = constant(1);
    for (std::int64_t i = 0; i < *whole; ++i) {
        std::optional<Terms> next = multiply(power, *base);
        if (!next) return std::nullopt;
        power = std::move(*next);
    }
    return power;
}

// The root of a whole number n = s * s * m is s times the roots of the primes of m; any other
// root is an atom.
std::optional<Terms> PolynomialReader::read_root(ExprNode& node) {
    const std::optional<Terms> radicand = read(*node.left);
    if (!radicand) return std::nullopt;
    if (radicand->empty()) return Terms{};
    const auto only = radicand->begin();
    if (radicand->size() != 1 || !only->first.empty() || only->second < 0 || only->second > kLargestRadicand)
        return whole_atom(node);
    const SquareSplit split = split_squares(only->second);
    Terms root = constant(split.root);
    for (std::int64_t prime : split.primes) {
        std::optional<Terms> next = multiply(root, atom_term({"root " + std::to_string(prime), prime}));
        if (!next) return std::nullopt;
        root = std::move(*next);
    }
    return root;
}

Terms PolynomialReader::whole_atom(const ExprNode& node) {
    std::string key;
    append_key(&node, key);
    return atom_term({key, 0});
}

std::optional<Terms> PolynomialReader::read(ExprNode& node) {
    switch (node.kind) {
        case NodeKind::numeral: {
            const std::optional<std::int64_t> whole = whole_number(node.value);
            if (!whole) return std::nullopt;
            return constant(*whole);
        }
        case NodeKind::sum:
        case NodeKind::difference: {
            if (!node.left || !node.right) return std::nullopt;
            const std::optional<Terms> left = read(*node.left);
            const std::optional<Terms> right = left ? read(*node.right) : std::nullopt;
            if (!right) return std::nullopt;
            return add(*left, *right, node.kind == NodeKind::sum ? 1 : -1);
        }
        case NodeKind::product: {
            if (!node.left || !node.right) return std::nullopt;
            const std::optional<Terms> left = read(*node.left);
            const std::optional<Terms> right = left ? read(*node.right) : std::nullopt;
            if (!right) return std::nullopt;
            return multiply(*left, *right);
        }
        case NodeKind::quotient: return std::nullopt;
        case NodeKind::power: return node.left && node.right ? read_power(node) : std::nullopt;
        case NodeKind::square_root: return node.left ? read_root(node) : std::nullopt;
        default: return whole_atom(node);
    }
}

std::int64_t content(const Terms& terms) {
    std::int64_t divisor = 0;
    for (const auto& [monomial, coefficient] : terms) divisor = std::gcd(divisor, coefficient);
    return divisor;
}

bool uses_atom(const Terms& terms, std::size_t atom) {
    for (const auto& [monomial, coefficient] : terms)
        if (atom < monomial.size() && monomial[atom] > 0) return true;
    return false;
}

namespace {

// Arithmetic modulo the prime 2^31 - 1: products of two residues fit in 64 bits.
constexpr std::uint64_t kPrime = 2147483647;

std::uint64_t residue(std::int64_t value) {
    const std::int64_t r = value % static_cast<std::int64_t>(kPrime);
    return static_cast<std::uint64_t>(r < 0 ? r + static_cast<std::int64_t>(kPrime) : r);
}

std::uint64_t power_mod(std::uint64_t base, std::uint64_t exponent) {
    std::uint64_t result = 1;
    for (; exponent > 0; exponent >>= 1, base = base * base % kPrime)
        if (exponent & 1) result = result * base % kPrime;
    return result;
}

std::uint64_t inverse_mod(std::uint64_t value) { return power_mod(value, kPrime - 2); }

// The fixed value an atom other than the one in question takes: residues spread over the
// field, so that a common factor that is not one survives only by a rare coincidence.
std::uint64_t atom_value(std::size_t atom) {
    return 1 + (static_cast<std::uint64_t>(atom) * 2654435761u + 40503u * (atom + 7) * (atom + 7)) % (kPrime - 1);
}

using Residues = std::vector<std::uint64_t>;  // coefficient of t^k at k, no trailing zeros

void trim(Residues& p) {
    while (!p.empty() && p.back() == 0) p.pop_back();
}

// The polynomial in one atom t, the others given their fixed values, modulo the prime.
Residues in_one_atom(const Terms& terms, std::size_t atom) {
    Residues p;
    for (const auto& [monomial, coefficient] : terms) {
        std::uint64_t value = residue(coefficient);
        std::size_t degree = 0;
        for (std::size_t i = 0; i < monomial.size(); ++i) {
            if (i == atom) degree = static_cast<std::size_t>(monomial[i]);
            else value = value * power_mod(atom_value(i), static_cast<std::uint64_t>(monomial[i])) % kPrime;
        }
        if (p.size() <= degree) p.resize(degree + 1, 0);
        p[degree] = (p[degree] + value) % kPrime;
    }
    trim(p);
    return p;
}

// a mod b, with b not zero.
Residues remainder(Residues a, const Residues& b) {
    const std::uint64_t lead_inverse = inverse_mod(b.back());
    while (a.size() >= b.size()) {
        const std::uint64_t q = a.back() * lead_inverse % kPrime;
        const std::size_t shift = a.size() - b.size();
        for (std::size_t k = 0; k < b.size(); ++k)
            a[shift + k] = (a[shift + k] + kPrime - q * b[k] % kPrime) % kPrime;
        trim(a);
        if (a.empty()) break;
    }
    return a;
}

}  // namespace

bool share_factor_in(const Terms& a, const Terms& b, std::size_t atom) {
    Residues p = in_one_atom(a, atom);
    Residues q = in_one_atom(b, atom);
    // A polynomial that vanishes at the chosen values tells nothing.
    if (p.empty() || q.empty()) return false;
    while (!q.empty()) {
        Residues r = remainder(std::move(p), q);
        p = std::move(q);
        q = std::move(r);
    }
    return p.size() > 1;
}

}  // namespace qx::expr::polynomial
