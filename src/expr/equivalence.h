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

// The tests that sample formulas at random points take their numbers from `random`, the run's
// one generator; every test leaves the formula variables holding its last test values.

// The two formulas agree at every test point where both have a value, on both sides of 0
// (at whole numbers when either holds a factorial), with at least three such points, and
// their domains differ by no more than single points.
bool sameexpres(FormulaContext& context, RandomGenerator& random, std::string_view first,
                std::string_view second);
// Definite integrals are evaluated as formulas, so this is sameexpres; a divergent integral
// has no value and matches nothing.
bool samedintegrals(FormulaContext& context, RandomGenerator& random, std::string_view first,
                    std::string_view second);
// sameexpres holds and every factor of the first formula that is not constant is a constant
// multiple of some factor of the second.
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

// The text of the first constant sub-formula of `text` (after its leading protected region),
// or the empty text when it has none: what cleanc leaves in its variable.
std::string first_constant_text(FormulaContext& context, std::string_view text);

}  // namespace qx::expr
