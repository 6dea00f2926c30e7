// Polynomials modulo a prime, for two judgements. The degrees a factor over the integers could
// have, read from the factorisations of a polynomial modulo small primes: a factor of degree k
// over the integers gives, modulo a prime that does not divide the leading coefficient,
// factors whose degrees add up to k, and the degrees of the irreducible factors modulo p come
// from the distinct-degree factorisation. And the common factor of two polynomials in one
// atom, the others fixed, modulo the large prime 2^31 - 1.
#include "expr/polynomial_modular.h"

#include <algorithm>

namespace qx::expr::polynomial {

namespace {

// Coefficients 0..p-1, of x^k at k, without trailing zeros. Every prime is below 2^31, so
// the product of two residues fits.
using Modular = std::vector<std::int64_t>;

constexpr std::int64_t kPrimes[] = {3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59};
constexpr std::size_t kMaxDegree = 64;

std::int64_t mod(std::int64_t a, std::int64_t p) { return ((a % p) + p) % p; }

// a^e modulo p, for a residue a.
std::int64_t power(std::int64_t a, std::int64_t e, std::int64_t p) {
    std::int64_t result = 1;
    for (std::int64_t base = a; e > 0; e >>= 1, base = base * base % p)
        if (e & 1) result = result * base % p;
    return result;
}

std::int64_t inverse(std::int64_t a, std::int64_t p) { return power(a, p - 2, p); }

void trim(Modular& a) {
    while (!a.empty() && a.back() == 0) a.pop_back();
}

// a mod b (b not zero); the quotient too, when asked for.
Modular remainder(Modular a, const Modular& b, std::int64_t p, Modular* quotient = nullptr) {
    trim(a);
    if (quotient) quotient->assign(a.size() >= b.size() ? a.size() - b.size() + 1 : 0, 0);
    const std::int64_t lead = inverse(b.back(), p);
    while (a.size() >= b.size()) {
        const std::int64_t factor = a.back() * lead % p;
        const std::size_t shift = a.size() - b.size();
        if (quotient) (*quotient)[shift] = factor;
        for (std::size_t i = 0; i < b.size(); ++i) a[i + shift] = mod(a[i + shift] - factor * b[i], p);
        trim(a);
    }
    return a;
}

Modular quotient(const Modular& a, const Modular& b, std::int64_t p) {
    Modular q;
    remainder(a, b, p, &q);
    return q;
}

Modular gcd(Modular a, Modular b, std::int64_t p) {
    trim(a);
    trim(b);
    while (!b.empty()) {
        Modular r = remainder(a, b, p);
        a = std::move(b);
        b = std::move(r);
    }
    return a;
}

Modular multiply_mod(const Modular& a, const Modular& b, const Modular& f, std::int64_t p) {
    if (a.empty() || b.empty()) return {};
    Modular product(a.size() + b.size() - 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j) product[i + j] = (product[i + j] + a[i] * b[j]) % p;
    return remainder(product, f, p);
}

Modular power_mod(Modular base, std::int64_t exponent, const Modular& f, std::int64_t p) {
    Modular result{1};
    for (; exponent > 0; exponent >>= 1, base = multiply_mod(base, base, f, p))
        if (exponent & 1) result = multiply_mod(result, base, f, p);
    return result;
}

Modular derivative(const Modular& a, std::int64_t p) {
    Modular d;
    for (std::size_t i = 1; i < a.size(); ++i) d.push_back(static_cast<std::int64_t>(i) % p * a[i] % p);
    trim(d);
    return d;
}

// The degrees of the irreducible factors of f modulo p (f square-free there), or nothing.
std::optional<std::vector<int>> factor_degrees(const Modular& f_in, std::int64_t p) {
    Modular f = f_in;
    const Modular df = derivative(f, p);
    if (df.empty() || gcd(f, df, p).size() != 1) return std::nullopt;
    std::vector<int> degrees;
    Modular h{0, 1};  // x^(p^d) mod f
    for (int d = 1; 2 * d <= static_cast<int>(f.size()) - 1; ++d) {
        h = power_mod(h, p, f, p);
        Modular h_minus_x = h;
        h_minus_x.resize(std::max<std::size_t>(h_minus_x.size(), 2), 0);
        h_minus_x[1] = mod(h_minus_x[1] - 1, p);
        trim(h_minus_x);
        const Modular g = gcd(f, h_minus_x, p);
        const int found = static_cast<int>(g.size()) - 1;
        if (found > 0) {
            for (int i = 0; i < found / d; ++i) degrees.push_back(d);
            f = quotient(f, g, p);
            h = remainder(h, f, p);
        }
    }
    if (f.size() > 1) degrees.push_back(static_cast<int>(f.size()) - 1);
    return degrees;
}

// The prime of the common-factor test, and the fixed value an atom other than the one in
// question takes there: residues spread over the field, so that a common factor that is not
// one survives only by a rare coincidence.
constexpr std::int64_t kLargePrime = 2147483647;

std::int64_t atom_value(std::size_t atom) {
    const std::uint64_t spread = static_cast<std::uint64_t>(atom) * 2654435761u + 40503u * (atom + 7) * (atom + 7);
    return static_cast<std::int64_t>(1 + spread % static_cast<std::uint64_t>(kLargePrime - 1));
}

// The polynomial in one atom, the others given their fixed values, modulo the large prime.
Modular in_one_atom(const Polynomial& poly, std::size_t atom) {
    Modular p;
    for (const auto& [monomial, coefficient] : poly.terms) {
        std::int64_t value = mod(coefficient.num, kLargePrime);
        for (std::size_t other = 0; other < monomial.size(); ++other)
            if (other != atom) value = value * power(atom_value(other), monomial[other], kLargePrime) % kLargePrime;
        const std::size_t degree = static_cast<std::size_t>(exponent_in(monomial, atom));
        if (p.size() <= degree) p.resize(degree + 1, 0);
        p[degree] = (p[degree] + value) % kLargePrime;
    }
    trim(p);
    return p;
}

}  // namespace

bool share_factor_in(const Polynomial& a, const Polynomial& b, std::size_t atom) {
    const Modular p = in_one_atom(a, atom);
    const Modular q = in_one_atom(b, atom);
    // A polynomial that vanishes at the chosen values tells nothing.
    if (p.empty() || q.empty()) return false;
    return gcd(p, q, kLargePrime).size() > 1;
}

std::vector<bool> possible_factor_degrees(const std::vector<std::int64_t>& p) {
    const std::size_t n = p.size() - 1;
    std::vector<bool> possible(n + 1, true);
    if (n > kMaxDegree) return possible;
    for (std::int64_t prime : kPrimes) {
        if (mod(p.back(), prime) == 0) continue;
        Modular reduced;
        for (std::int64_t c : p) reduced.push_back(mod(c, prime));
        const std::optional<std::vector<int>> degrees = factor_degrees(reduced, prime);
        if (!degrees) continue;
        std::vector<bool> sums(n + 1, false);
        sums[0] = true;
        for (int d : *degrees)
            for (std::size_t k = n; k >= static_cast<std::size_t>(d); --k)
                if (sums[k - static_cast<std::size_t>(d)]) sums[k] = true;
        bool any_left = false;
        for (std::size_t k = 1; k < n; ++k) {
            possible[k] = possible[k] && sums[k];
            any_left = any_left || possible[k];
        }
        // No degree left: the polynomial is irreducible, and further primes add nothing.
        if (!any_left) break;
    }
    return possible;
}

}  // namespace qx::expr::polynomial
