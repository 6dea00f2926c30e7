// The equivalence and comparison tests behind the grading built-ins: formulas compared at
// random test points, factors compared as constant multiples, equations and linear systems
// compared through their difference formulas, constants, points and matrices compared through
// the numbers found in them, intervals and inequalities normalised into sorted end points, and
// the test whether a fraction of polynomials is in lowest terms. Every test gives 1 (true) or
// 0 (false); a text that cannot be read or evaluated simply compares as false.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "expr/formula_context.h"
#include "expr/nearly_equal.h"
#include "platform/random.h"

namespace qx::expr {


// The lists of match_sets hold at most this many elements a side; longer lists never match.
inline constexpr std::size_t kMatchSetCapacity = 10;

// Whether every element of `a` equals some element of `b` and every element of `b` some
// element of `a` (duplicates are not counted). `equal` is asked with a's element first.
template <typename T, typename Equal>
bool match_sets(std::span<const T> a, std::span<const T> b, Equal equal) {
    if (a.size() > kMatchSetCapacity || b.size() > kMatchSetCapacity) return false;
    std::vector<bool> marked_a(a.size(), false);
    std::vector<bool> marked_b(b.size(), false);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j)
            if (equal(a[i], b[j])) marked_a[i] = marked_b[j] = true;
    for (bool marked : marked_a)
        if (!marked) return false;
    for (bool marked : marked_b)
        if (!marked) return false;
    return true;
}

// The text without a leading protected region: when it starts with 0x85, everything up to
// and including the first 0x86 is dropped (all of it when there is no 0x86).
std::string_view strip_protected_prefix(std::string_view text);

// The tests that sample formulas leave the formula variables holding their last test values.
// sameexpres and samedintegrals take their test points from fixed tables and draw nothing from
// `random`, so that their verdicts are the same in every run; samefactors draws from it to
// compare factors.

// The two formulas agree, within the grading band or their rounding noise, at every test
// point where both have a value (fixed points on both sides of 0 from about 0.0001 to beyond
// 1000, searched further when few have values; whole numbers when either holds a factorial),
// with at least three such points, and at no point has one a value where the other has none
// by its domain.
bool sameexpres(FormulaContext& context, RandomGenerator& random, std::string_view first,
                std::string_view second);
// Definite integrals are evaluated as formulas, so this is sameexpres; a divergent integral
// has no value and matches nothing.
bool samedintegrals(FormulaContext& context, RandomGenerator& random, std::string_view first,
                    std::string_view second);
// sameexpres holds and every factor of the first formula that is not constant is a constant
// multiple of some factor of the second (factors of a quotient's denominator of one in the
// other's denominator). The factors are compared at fixed points, every letter with a value
// of its own.
bool samefactors(FormulaContext& context, RandomGenerator& random, std::string_view first,
                 std::string_view second);

// Two equations l = r in x and y whose difference formulas l-(r) are proportional.
bool samelinequat(FormulaContext& context, std::string_view first, std::string_view second);
// Two systems of linear equations (separated by line breaks or commas, or typed in the
// editor's system template, empty rows and cells skipped) with the same reduced row echelon
// form.
bool samelinearsys(FormulaContext& context, std::string_view first, std::string_view second);

// The constants of the two texts match as sets (at most 10 a side).
bool sameconstants(FormulaContext& context, std::string_view first, std::string_view second);
// The coordinates inside the first parenthesised point agree in order.
bool samepoints(FormulaContext& context, std::string_view first, std::string_view second);
// The two matrices (up to ten by ten, empty cells and rows at the end dropped) have the same
// rows and columns and agree entry by entry; texts without a matrix compare their numbers in
// order.
bool samematrix(FormulaContext& context, std::string_view first, std::string_view second);

// The unions of the intervals written in the two texts agree.
bool sameintervals(FormulaContext& context, std::string_view first, std::string_view second);
// The solution sets of two inequalities in x, written as intervals, agree.
bool sameinequal(FormulaContext& context, std::string_view first, std::string_view second);

// The formula is not a fraction, or a fraction of polynomials in x with no common factor.
bool isreduced(FormulaContext& context, std::string_view text);

// The form tests: whether one formula is written in the form a question asks for, whatever
// its value. A text that cannot be read is in no form.
// A polynomial written as a sum of terms: no bracket left to multiply out, like terms collected.
bool isexpanded(FormulaContext& context, std::string_view text);
// Factored completely over the integers: an integer times polynomials none of which has a
// common integer factor > 1 in its coefficients or splits further over the integers.
bool isfactored(FormulaContext& context, std::string_view text);
// One fraction (or a polynomial) with no fraction inside its numerator or denominator, whose
// numerator and denominator share no factor.
bool isonefraction(FormulaContext& context, std::string_view text);
// No root in any denominator.
bool isrationalized(FormulaContext& context, std::string_view text);
// Every root's radicand a whole number without a square (cube, ...) factor > 1, no fraction
// under a root and no root in a denominator.
bool issimplestroot(FormulaContext& context, std::string_view text);
// No decimal number in the text.
bool isexact(FormulaContext& context, std::string_view text);

// The two formulas differ by a constant where both are defined, judged by sameexpres
// between the first and the second plus their difference at one reference point. A C, K, c or
// k is a constant, not a variable, when another letter is the variable or when it stands
// alone as an added term wherever it appears (x²/2 + C, C + 5, a text that is only K).
bool sameantideriv(FormulaContext& context, RandomGenerator& random, std::string_view first,
                   std::string_view second);
// The two lists hold the same values as many times each, in any order: items separated by
// commas, semicolons, "or" or "and" outside brackets, a leading "x =" dropped, an item with ±
// read as two, items compared as sameexpres compares formulas.
bool samelist(FormulaContext& context, RandomGenerator& random, std::string_view first,
              std::string_view second);
// Both texts are one number (a formula without letters; π and e are numbers) and they differ
// by at most `tolerance`, beyond the rounding their evaluation can carry: tolerance 0 is
// exact, so 1/2 matches 0.5 and √2·√2 matches 2, and 0.333 does not match 1/3.
bool samenumber(FormulaContext& context, std::string_view first, std::string_view second, double tolerance);

// The text of the first constant sub-formula of `text` (after its leading protected region),
// or the empty text when it has none: what cleanc leaves in its variable.
std::string first_constant_text(FormulaContext& context, std::string_view text);

}  // namespace qx::expr
