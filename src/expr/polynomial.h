// Exact polynomials read from formula trees: rational coefficients over atoms (the letters,
// pi and e, and, for a reader that takes them, the square roots of primes and other
// sub-formulas taken whole), with what judging a formula's form asks of them: the content,
// common factors and irreducibility over the integers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "expr/expr_node.h"
#include "expr/formula_context.h"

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

// Atoms 0..25 are the letters a..z, then come pi and e; a reader numbers the atoms it finds
// besides these (roots, sub-formulas) from kFixedAtoms on.
inline constexpr std::size_t kPiAtom = kVariableCount;
inline constexpr std::size_t kEulerAtom = kVariableCount + 1;
inline constexpr std::size_t kFixedAtoms = kVariableCount + 2;

// The exponent of atom i at index i, without trailing zeros.
using Monomial = std::vector<int>;
int exponent_in(const Monomial& monomial, std::size_t atom);

// A sum of monomials with their nonzero coefficients.
struct Polynomial {
    std::map<Monomial, Rational> terms;

    bool is_constant() const;
    // The atoms that occur, in increasing order; whether one does; its highest exponent.
    std::vector<std::size_t> atoms() const;
    bool uses(std::size_t atom) const;
    int degree_in(std::size_t atom) const;
    bool has_integer_coefficients() const;
};

// The greatest common divisor of the integer coefficients (0 when they are not all whole,
// and for the zero polynomial).
std::int64_t integer_content(const Polynomial& p);

// What a reader takes for a polynomial beyond sums, products and whole powers of numbers and
// letters. Whatever else a formula holds leaves it unread.
struct Reading {
    // Decimals, and quotients by nonzero constants, read as exact fractions.
    bool fractions = false;
    // Roots, functions and powers whose exponent is not a whole number read as atoms (the
    // root of a whole number as a whole number times roots of primes), and an exponent judged
    // by its value, as any sub-formula without letters could be; without atoms an exponent
    // must read as a whole number itself.
    bool atoms = false;
    // The largest exponent a power is multiplied out to, and the largest exponent of one
    // atom in a term.
    std::int64_t highest_power = 0;
    int highest_exponent = 0;
};

// Polynomials in the letters, pi and e with rational coefficients: the form tests' reading.
inline constexpr Reading kLettersReading{true, false, 40, 200};
// Polynomials with whole coefficients over every atom: the reading of a fraction in lowest
// terms, where a decimal or a quotient inside is no longer a fraction of whole terms.
inline constexpr Reading kWholeReading{false, true, 32, 1 << 20};

// What an atom past the fixed ones stands for: its key names it (two atoms with one key are
// one atom), and a square root of a prime keeps the prime, since its square is that number.
struct Atom {
    std::string key;
    std::int64_t root_of = 0;
};

// Reads formula trees into polynomials, numbering the atoms it meets along the way.
class PolynomialReader {
public:
    PolynomialReader(FormulaContext& context, const Reading& reading) : context_(context), reading_(reading) {}

    // The polynomial of the tree; nothing when it is none under the reading, or when its
    // coefficients, terms or exponents grow past what is kept exactly.
    std::optional<Polynomial> read(ExprNode& node);

    // The number of atoms, the fixed ones included.
    std::size_t atom_count() const { return kFixedAtoms + atoms_.size(); }

private:
    enum class ExponentKind { whole, other, undefined };
    struct Exponent {
        ExponentKind kind;
        std::int64_t whole;
    };

    std::optional<Polynomial> read_numeral(double value) const;
    std::optional<Polynomial> read_quotient(ExprNode& node);
    std::optional<Polynomial> read_power(ExprNode& node);
    std::optional<Polynomial> read_root(ExprNode& node);
    Exponent exponent_of(ExprNode& exponent);
    // The one-term polynomial of an atom past the fixed ones, added when it is new.
    Polynomial atom_term(const Atom& atom);
    // The sub-formula taken whole as an atom.
    Polynomial whole_atom(const ExprNode& node);
    std::optional<Polynomial> multiply(const Polynomial& a, const Polynomial& b) const;
    std::int64_t root_of(std::size_t atom) const;

    FormulaContext& context_;
    Reading reading_;
    std::vector<Atom> atoms_;
};

// Univariate polynomials as coefficient lists, the coefficient of x^k at k.
using Univariate = std::vector<Rational>;

// The polynomial in `atom` left when every other atom takes the value given for it (0 for
// the atoms past the end of `values`).
std::optional<Univariate> specialise(const Polynomial& p, std::size_t atom, const std::vector<std::int64_t>& values);
// The greatest common divisor over the rationals, monic; nothing when a step overflows.
std::optional<Univariate> univariate_gcd(Univariate a, Univariate b);
int degree_of(const Univariate& p);
Univariate derivative_of(const Univariate& p);

// Whether the polynomial, whose integer coefficients have no common factor, cannot be written
// as a product of two polynomials of lower degree with integer coefficients. Gives false when
// it cannot be shown (a reducible polynomial never passes).
bool irreducible(const Polynomial& p);

// Whether the two polynomials have no common factor but a constant, shown exactly over the
// rationals with the other atoms at small whole values; false when it cannot be shown.
bool coprime(const Polynomial& a, const Polynomial& b);

// Whether the two polynomials, with whole coefficients, have a common factor in which `atom`
// occurs. The other atoms are given fixed values and the greatest common divisor in that atom
// is found modulo a large prime: a common factor always shows (no step can overflow), and two
// coprime polynomials seem to share one only by a coincidence of about one in a hundred
// million.
bool share_factor_in(const Polynomial& a, const Polynomial& b, std::size_t atom);

}  // namespace qx::expr::polynomial
