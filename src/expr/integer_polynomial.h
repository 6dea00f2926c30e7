// Formulas read exactly as polynomials with whole-number coefficients in atoms: the letters,
// pi, e, the square roots of primes (a root of a whole number is a whole number times such
// roots) and every other sub-formula taken whole (sin x, |x|, 2^x). What judges a formula's
// form uses them: whether a fraction's numerator and denominator share a factor.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "expr/expr_node.h"
#include "expr/formula_context.h"

namespace qx::expr::polynomial {

// The exponent of atom i at index i, without trailing zeros.
using Monomial = std::vector<int>;
// The terms of a polynomial, none with coefficient 0; the zero polynomial has none.
using Terms = std::map<Monomial, std::int64_t>;

// What an atom stands for: its key names it (two atoms with one key are one atom), and a
// square root of a prime keeps the prime, since its square is that whole number.
struct Atom {
    std::string key;
    std::int64_t root_of = 0;
};

// Reads formula trees into polynomials over the atoms it has met so far.
class PolynomialReader {
public:
    explicit PolynomialReader(FormulaContext& context) : context_(context) {}

    // The polynomial of the tree; nothing when it is none with whole coefficients: a decimal
    // number, a quotient or a negative power inside it, or numbers or terms too many to hold.
    std::optional<Terms> read(ExprNode& node);

    const std::vector<Atom>& atoms() const { return atoms_; }

private:
    std::optional<Terms> read_power(ExprNode& node);
    std::optional<Terms> read_root(ExprNode& node);
    // The one-term polynomial of an atom, the atom added to the table when it is new.
    Terms atom_term(const Atom& atom);
    // The sub-formula taken whole as an atom.
    Terms whole_atom(const ExprNode& node);
    std::optional<Terms> multiply(const Terms& a, const Terms& b) const;

    FormulaContext& context_;
    std::vector<Atom> atoms_;
};

// The greatest common divisor of the coefficients (0 for the zero polynomial).
std::int64_t content(const Terms& terms);

// Whether atom `atom` occurs in some term.
bool uses_atom(const Terms& terms, std::size_t atom);

// Whether the two polynomials have a common factor in which atom `atom` occurs. The other
// atoms are given fixed values and the greatest common divisor in that atom is found modulo
// a large prime: a common factor always shows, and two coprime polynomials seem to share one
// only by a coincidence of about one in a hundred million.
bool share_factor_in(const Terms& a, const Terms& b, std::size_t atom);

}  // namespace qx::expr::polynomial
