// A formula's value at one point together with a bound on its rounding noise, and, where it has
// no value, whether that is its domain or only the limits of the arithmetic. sameexpres asks
// for these at the few points where two formulas disagree or only one has a value.
#pragma once

#include <cstdint>

#include "expr/expr_node.h"
#include "expr/formula_context.h"

namespace qx::expr {

// Why a formula has no value at a point. `domain`: it has none in mathematics either (the root
// of a negative number, the logarithm of a negative number or of 0, a division by 0, arcsin 2).
// `limit`: only the arithmetic stops (an overflow, exp beyond 100, a factorial beyond its
// range, a divisor or a logarithm's argument below 1e-6 but not 0, a pole of tan x, or an
// argument within its rounding noise of the edge of the domain); a mathematician would give it
// a value there.
enum class Lack : std::uint8_t { none, domain, limit };

struct PointEstimate {
    double value = 0.0;
    // A bound on how far rounding (and the constants the parser rounds, π, e and the degree,
    // taken as the exact numbers they stand for) may have moved the value: x − x has none,
    // sin π about 4e-10, (x + 1)² − x² − 2x − 1 at x = 1000 about 1e-9.
    double noise = 0.0;
    Lack lack = Lack::none;
};

// The formula's value under the formula variables, exactly as evaluate_tree gives it, with its
// noise; or why it has none.
PointEstimate estimate_at(FormulaContext& context, ExprNode& root);

}  // namespace qx::expr
