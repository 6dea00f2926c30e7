// Exact polynomials for the form tests: rational coefficients over the letters (and pi and e
// as symbols of their own), read from a formula tree, with the greatest common divisor and
// the irreducibility test over the integers that factored and reduced forms need.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "expr/expr_node.h"

namespace qx::expr::polynomial {

// An exact fraction. A step whose result does not fit marks the value invalid (a zero
// denominator), and every later step keeps it so, so that a chain of steps is checked once.
struct Rational {
    std::int64_t num = 0;
    std::int64_t den = 1;

    bool valid() const { return den != 0; }
    bool is_zero() const { return valid() && num == 0; }
    bool is_integer() const { return den == 1; }
};

Rational operator+(Rational a, Rational b);
Rational operator-(Rational a, Rational b);
Rational operator*(Rational a, Rational b);
Rational operator/(Rational a, Rational b);
// A numeral's value as a fraction: whole numbers and decimals of up to nine places.
std::optional<Rational> rational_of(double value);
std::int64_t integer_gcd(std::int64_t a, std::int64_t b);

// The letters a..z, then pi and e.
inline constexpr int kSymbolCount = kVariableCount + 2;
inline constexpr int kPiSymbol = kVariableCount;
inline constexpr int kEulerSymbol = kVariableCount + 1;
using Monomial = std::array<std::uint8_t, kSymbolCount>;  // the exponent of each symbol

// A sum of monomials with their nonzero coefficients.
struct Polynomial {
    std::map<Monomial, Rational> terms;

    bool is_constant() const;
    // The symbols that occur, and the highest exponent of one of them.
    std::array<bool, kSymbolCount> symbols() const;
    int degree_in(int symbol) const;
    bool has_integer_coefficients() const;
};

// The polynomial a tree denotes when it is one: numerals, letters, sums, products, quotients
// by nonzero constants and whole powers up to a bounded size. Nothing for anything else
// (functions, roots, letters in a denominator) and for coefficients too large to keep exactly.
std::optional<Polynomial> polynomial_of(const ExprNode& node);

// Univariate polynomials as coefficient lists, the coefficient of x^k at k.
using Univariate = std::vector<Rational>;

// The polynomial in `symbol` left when every other symbol takes the value given for it.
std::optional<Univariate> specialise(const Polynomial& p, int symbol, const std::array<std::int64_t, kSymbolCount>& values);
// The greatest common divisor over the rationals, monic; nothing when a step overflows.
std::optional<Univariate> univariate_gcd(Univariate a, Univariate b);
int degree_of(const Univariate& p);
Univariate derivative_of(const Univariate& p);

// The greatest common divisor of the integer coefficients (0 when they are not all whole).
std::int64_t integer_content(const Polynomial& p);

// For a univariate polynomial with whole coefficients (of x^k at k, degree n >= 1): at k,
// whether a factor of degree k over the integers is not ruled out by its factorisations
// modulo small primes.
std::vector<bool> possible_factor_degrees(const std::vector<std::int64_t>& p);

// Whether the polynomial, whose integer coefficients have no common factor, cannot be written
// as a product of two polynomials of lower degree with integer coefficients. Gives false when
// it cannot be shown (a reducible polynomial never passes).
bool irreducible(const Polynomial& p);

// Whether the two polynomials have no common factor but a constant (shown, as above).
bool coprime(const Polynomial& a, const Polynomial& b);

}  // namespace qx::expr::polynomial
