// Adaptive quadrature of a function of one variable on [0, 1]: the numeric core of definite
// integrals, which map their range onto [0, 1] first.
#pragma once

#include <functional>
#include <optional>

namespace qx::expr {

// The function's value at a point of (0, 1), or NaN where it has none.
using UnitIntegrand = std::function<double(double)>;

// What the quadrature found: the integral of f and the integral of |f|, which tells how much
// of the value cancelled.
struct Quadrature {
    double value = 0.0;
    double magnitude = 0.0;
};

// The integral of f over [0, 1], or nothing when the pieces do not settle on one within the
// budget of pieces: a divergent integral (1/t at 0), an integrand without values on a stretch
// of the range, or one too rough to pin down.
std::optional<Quadrature> integrate_unit_range(const UnitIntegrand& f);

// The value, or exactly 0 when it is within a billionth of the integral of |f|: what the
// cancellation of a function such as sin over whole periods leaves over. The integral of
// cos 50x over [0, 2π] leaves a billionth, as π is read to ten digits.
double without_cancelled_rest(const Quadrature& q);

}  // namespace qx::expr
