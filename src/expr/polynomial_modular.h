// The factor search's view of a polynomial modulo small primes.
#pragma once

#include <cstdint>
#include <vector>

#include "expr/polynomial.h"

namespace qx::expr::polynomial {

// For a univariate polynomial with whole coefficients (of x^k at k, degree n >= 1): at k,
// whether a factor of degree k over the integers is not ruled out by its factorisations
// modulo small primes.
std::vector<bool> possible_factor_degrees(const std::vector<std::int64_t>& p);

}  // namespace qx::expr::polynomial
