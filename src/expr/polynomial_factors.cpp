// Common factors and irreducibility over the rationals and the integers. A polynomial in
// several atoms is judged through one atom at a time, the others given fixed whole values: a
// factor it has survives every such value (its degree in the atom kept by a leading
// coefficient that does not vanish), so a value that leaves no factor shows there is none.
// The values are fixed, so a verdict never depends on the clock.
#include "expr/polynomial.h"

#include <algorithm>
#include <cstdlib>

#include "expr/polynomial_modular.h"

namespace qx::expr::polynomial {

namespace {

using Values = std::vector<std::int64_t>;  // the value of atom i at i
using Integers = std::vector<std::int64_t>;  // a univariate polynomial with whole coefficients

// The whole values the other atoms take, trial after trial.
constexpr std::int64_t kPoints[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, -3, -5};
constexpr int kTrials = 6;
// Values whose divisors are listed, and the candidate factors tried, at most.
constexpr std::int64_t kLargestListed = 1'000'000'000'000;
constexpr long kMaxCandidates = 20'000;
constexpr int kNearestPoints = 12;  // the integers -12..12 where a polynomial is evaluated

// The values of the atoms below `count` in trial `trial`.
Values trial_values(int trial, std::size_t count) {
    Values values(count);
    for (std::size_t atom = 0; atom < count; ++atom)
        values[atom] = kPoints[(static_cast<std::size_t>(trial) + 2 * atom) % std::size(kPoints)];
    return values;
}

// One past the highest atom of either polynomial.
std::size_t atom_bound(const Polynomial& a, const Polynomial& b) {
    std::size_t bound = 0;
    for (const Polynomial* p : {&a, &b})
        for (const auto& term : p->terms) bound = std::max(bound, term.first.size());
    return bound;
}

void trim(Univariate& p) {
    while (!p.empty() && p.back().is_zero()) p.pop_back();
}

// The remainder of a divided by b (b nonzero), exactly; invalid coefficients when a step overflows.
Univariate remainder_of(Univariate a, const Univariate& b) {
    trim(a);
    const int db = degree_of(b);
    while (degree_of(a) >= db && !a.empty()) {
        const int shift = degree_of(a) - db;
        const Rational factor = a.back() / b.back();
        if (!factor.valid()) return {Rational{0, 0}};
        for (int i = 0; i <= db; ++i) {
            Rational& slot = a[static_cast<std::size_t>(i + shift)];
            slot = slot - factor * b[static_cast<std::size_t>(i)];
            if (!slot.valid()) return {Rational{0, 0}};
        }
        a.back() = Rational{0, 1};
        trim(a);
    }
    return a;
}

bool all_valid(const Univariate& p) {
    return std::all_of(p.begin(), p.end(), [](Rational r) { return r.valid(); });
}

// The primitive whole-coefficient multiple of a univariate polynomial, or nothing on overflow.
std::optional<Integers> primitive_integers(const Univariate& p) {
    std::int64_t common_denominator = 1;
    for (Rational r : p) {
        const Rational lcm = Rational{common_denominator, 1} * Rational{r.den / integer_gcd(r.den, common_denominator), 1};
        if (!lcm.valid()) return std::nullopt;
        common_denominator = lcm.num;
    }
    Integers whole;
    std::int64_t content = 0;
    for (Rational r : p) {
        const Rational scaled = r * Rational{common_denominator, 1};
        if (!scaled.valid()) return std::nullopt;
        whole.push_back(scaled.num);
        content = integer_gcd(content, scaled.num);
    }
    if (content > 1)
        for (std::int64_t& c : whole) c /= content;
    return whole;
}

Rational value_at(const Integers& p, Rational x) {
    Rational value{0, 1};
    for (auto c = p.rbegin(); c != p.rend(); ++c) value = value * x + Rational{*c, 1};
    return value;
}

// The positive divisors of n (n nonzero), or nothing when n is too large to list them.
std::optional<Integers> divisors_of(std::int64_t n) {
    n = std::llabs(n);
    if (n > kLargestListed) return std::nullopt;
    Integers small, large;
    for (std::int64_t d = 1; d * d <= n; ++d) {
        if (n % d != 0) continue;
        small.push_back(d);
        if (d * d != n) large.push_back(n / d);
    }
    small.insert(small.end(), large.rbegin(), large.rend());
    return small;
}

enum class Found { none, factor, unknown };

// q^n p(t/q) modulo m, which is 0 when t/q is a root.
std::int64_t scaled_value_mod(const Integers& p, std::int64_t t, std::int64_t q, std::int64_t m) {
    const auto reduce = [m](__int128 a) { return static_cast<std::int64_t>(((a % m) + m) % m); };
    const std::int64_t tm = reduce(t), qm = reduce(q);
    // Horner's rule from the leading coefficient, a_i taking the factor q^(n-i).
    std::int64_t value = 0;
    std::int64_t q_power = 1;
    for (auto c = p.rbegin(); c != p.rend(); ++c) {
        value = reduce(static_cast<__int128>(value) * tm + static_cast<__int128>(reduce(*c)) * q_power);
        q_power = reduce(static_cast<__int128>(q_power) * qm);
    }
    return value;
}

// A rational root t/q has t dividing the constant and q the leading coefficient. A candidate
// is passed over when its value is not 0 modulo a large prime, and checked exactly otherwise.
Found linear_factor(const Integers& p) {
    if (p.front() == 0) return Found::factor;
    const std::optional<Integers> tops = divisors_of(p.front());
    const std::optional<Integers> bottoms = divisors_of(p.back());
    if (!tops || !bottoms) return Found::unknown;
    constexpr std::int64_t kModuli[] = {1'000'000'007, 998'244'353};
    for (std::int64_t top : *tops) {
        for (std::int64_t bottom : *bottoms) {
            for (std::int64_t sign : {1, -1}) {
                bool maybe_root = true;
                for (std::int64_t m : kModuli) maybe_root = maybe_root && scaled_value_mod(p, sign * top, bottom, m) == 0;
                if (!maybe_root) continue;
                const Rational value = value_at(p, Rational{sign * top, bottom});
                if (!value.valid()) return Found::unknown;
                if (value.num == 0) return Found::factor;
            }
        }
    }
    return Found::none;
}

// The polynomial of degree below points.size() through (points[i], values[i]).
Univariate interpolate(const Integers& points, const Integers& values) {
    Univariate result(points.size(), Rational{0, 1});
    for (std::size_t i = 0; i < points.size(); ++i) {
        Univariate basis{Rational{1, 1}};
        Rational scale{values[i], 1};
        for (std::size_t j = 0; j < points.size(); ++j) {
            if (j == i) continue;
            Univariate next(basis.size() + 1, Rational{0, 1});
            for (std::size_t k = 0; k < basis.size(); ++k) {
                next[k + 1] = next[k + 1] + basis[k];
                next[k] = next[k] - basis[k] * Rational{points[j], 1};
            }
            basis = std::move(next);
            scale = scale / Rational{points[i] - points[j], 1};
        }
        for (std::size_t k = 0; k < basis.size() && k < result.size(); ++k) result[k] = result[k] + basis[k] * scale;
    }
    return result;
}

// Kronecker's search for a whole-coefficient factor of degree `k`: its values at k + 1 whole
// points divide the polynomial's values there, so the candidates are the interpolations of
// those divisors. The points are chosen where the values have the fewest divisors.
Found factor_of_degree(const Integers& p, int k) {
    struct Point {
        std::int64_t x;
        Integers divisors;
    };
    std::vector<Point> points;
    for (std::int64_t x = -kNearestPoints; x <= kNearestPoints; ++x) {
        const Rational value = value_at(p, Rational{x, 1});
        if (!value.valid()) continue;
        if (value.num == 0) return Found::factor;
        if (std::optional<Integers> divisors = divisors_of(value.num)) points.push_back({x, std::move(*divisors)});
    }
    if (static_cast<int>(points.size()) < k + 1) return Found::unknown;
    std::sort(points.begin(), points.end(),
              [](const Point& a, const Point& b) { return a.divisors.size() < b.divisors.size(); });
    points.resize(static_cast<std::size_t>(k + 1));
    long candidates = 1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        candidates *= static_cast<long>(points[i].divisors.size()) * (i == 0 ? 1 : 2);
        if (candidates > kMaxCandidates) return Found::unknown;
    }
    Integers xs, ys(points.size());
    for (const Point& point : points) xs.push_back(point.x);
    Univariate whole(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) whole[i] = Rational{p[i], 1};
    // One counter per point over its signed divisors; the first point's value is taken
    // positive, since g and -g are the same factor.
    std::vector<std::size_t> at(points.size(), 0);
    for (;;) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::size_t count = points[i].divisors.size();
            const std::int64_t d = points[i].divisors[at[i] % count];
            ys[i] = at[i] < count ? d : -d;
        }
        Univariate candidate = interpolate(xs, ys);
        trim(candidate);
        if (degree_of(candidate) == k && all_valid(candidate) &&
            std::all_of(candidate.begin(), candidate.end(), [](Rational r) { return r.is_integer(); })) {
            const Univariate rest = remainder_of(whole, candidate);
            if (!all_valid(rest)) return Found::unknown;
            if (rest.empty()) return Found::factor;
        }
        std::size_t i = 0;
        for (; i < at.size(); ++i) {
            const std::size_t limit = points[i].divisors.size() * (i == 0 ? 1 : 2);
            if (++at[i] < limit) break;
            at[i] = 0;
        }
        if (i == at.size()) return Found::none;
    }
}

bool irreducible_integers(const Integers& p) {
    const int degree = static_cast<int>(p.size()) - 1;
    if (degree < 1) return false;
    if (degree == 1) return true;
    if (linear_factor(p) != Found::none) return false;
    if (degree <= 3) return true;
    const std::vector<bool> possible = possible_factor_degrees(p);
    for (int k = 2; k <= degree / 2; ++k)
        if (possible[static_cast<std::size_t>(k)] && factor_of_degree(p, k) != Found::none) return false;
    return true;
}

bool is_monomial_with(const Polynomial& p, std::size_t atom) {
    return std::all_of(p.terms.begin(), p.terms.end(),
                       [atom](const auto& term) { return exponent_in(term.first, atom) > 0; });
}

// Whether some coefficient of p, as a polynomial in `atom`, is a nonzero constant: then no
// factor free of `atom` divides p.
bool primitive_in(const Polynomial& p, std::size_t atom) {
    // Per power of `atom`: whether its coefficient has a term, and whether one of its terms
    // holds another atom.
    const std::size_t powers = static_cast<std::size_t>(p.degree_in(atom)) + 1;
    std::vector<bool> occurs(powers, false), mixed(powers, false);
    for (const auto& [monomial, coefficient] : p.terms) {
        const std::size_t power = static_cast<std::size_t>(exponent_in(monomial, atom));
        occurs[power] = true;
        for (std::size_t other = 0; other < monomial.size(); ++other)
            if (other != atom && monomial[other] > 0) mixed[power] = true;
    }
    for (std::size_t power = 0; power < powers; ++power)
        if (occurs[power] && !mixed[power]) return true;
    return false;
}

}  // namespace

int degree_of(const Univariate& p) {
    for (int i = static_cast<int>(p.size()) - 1; i >= 0; --i)
        if (!p[static_cast<std::size_t>(i)].is_zero()) return i;
    return -1;
}

Univariate derivative_of(const Univariate& p) {
    Univariate d;
    for (std::size_t i = 1; i < p.size(); ++i) d.push_back(p[i] * Rational{static_cast<std::int64_t>(i), 1});
    return d;
}

std::optional<Univariate> specialise(const Polynomial& p, std::size_t atom, const Values& values) {
    Univariate result(static_cast<std::size_t>(p.degree_in(atom) + 1), Rational{0, 1});
    for (const auto& [monomial, coefficient] : p.terms) {
        Rational term = coefficient;
        for (std::size_t other = 0; other < monomial.size(); ++other) {
            if (other == atom) continue;
            const std::int64_t value = other < values.size() ? values[other] : 0;
            for (int e = 0; e < monomial[other]; ++e) term = term * Rational{value, 1};
        }
        Rational& slot = result[static_cast<std::size_t>(exponent_in(monomial, atom))];
        slot = slot + term;
        if (!slot.valid()) return std::nullopt;
    }
    return result;
}

std::optional<Univariate> univariate_gcd(Univariate a, Univariate b) {
    trim(a);
    trim(b);
    while (!b.empty()) {
        Univariate r = remainder_of(a, b);
        if (!all_valid(r)) return std::nullopt;
        a = std::move(b);
        b = std::move(r);
    }
    if (a.empty()) return a;
    const Rational lead = a.back();
    for (Rational& c : a) c = c / lead;
    if (!all_valid(a)) return std::nullopt;
    return a;
}

bool irreducible(const Polynomial& p) {
    const std::vector<std::size_t> atoms = p.atoms();
    if (atoms.empty()) return false;
    if (p.terms.size() == 1) {
        int total = 0;
        for (int e : p.terms.begin()->first) total += e;
        return total == 1;
    }
    for (std::size_t atom : atoms)
        if (is_monomial_with(p, atom)) return false;
    const std::size_t bound = atom_bound(p, p);
    for (std::size_t atom : atoms) {
        if (!primitive_in(p, atom)) continue;
        for (int trial = 0; trial < (atoms.size() == 1 ? 1 : kTrials); ++trial) {
            const std::optional<Univariate> special = specialise(p, atom, trial_values(trial, bound));
            if (!special || degree_of(*special) != p.degree_in(atom)) continue;
            const std::optional<Integers> whole = primitive_integers(*special);
            if (whole && irreducible_integers(*whole)) return true;
        }
    }
    return false;
}

bool coprime(const Polynomial& a, const Polynomial& b) {
    if (a.is_constant() || b.is_constant()) return true;
    const std::size_t bound = atom_bound(a, b);
    for (std::size_t atom : a.atoms()) {
        if (!b.uses(atom)) continue;
        bool cleared = false;
        for (int trial = 0; trial < kTrials && !cleared; ++trial) {
            const Values values = trial_values(trial, bound);
            const std::optional<Univariate> sa = specialise(a, atom, values);
            const std::optional<Univariate> sb = specialise(b, atom, values);
            if (!sa || !sb || degree_of(*sa) != a.degree_in(atom)) continue;
            const std::optional<Univariate> g = univariate_gcd(*sa, *sb);
            cleared = g && degree_of(*g) <= 0;
        }
        if (!cleared) return false;
    }
    return true;
}

}  // namespace qx::expr::polynomial
