// Adaptive Gauss-Kronrod quadrature: each piece of the range is measured by the 15-point
// Kronrod rule and the 7-point Gauss rule on the same nodes, their difference estimating the
// error; the piece with the largest error is halved until the errors together are small
// against the integral. Halving where the error is concentrates the pieces at a singularity
// (1/√t at 0) and spreads them over an oscillation; a divergent integral never settles, so
// the budget of pieces runs out and it has no value.
#include "expr/quadrature.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace qx::expr {

namespace {

// The Kronrod nodes on [-1, 1] are 0 and ± these; the odd-numbered ones and 0 are the Gauss
// nodes.
constexpr std::array<double, 7> kNodes = {
    0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
    0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
    0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245};
constexpr std::array<double, 7> kKronrodWeights = {
    0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
    0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
    0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649};
constexpr double kKronrodCentreWeight = 0.209482141084727828012999174891714;
// For the nodes kNodes[1], kNodes[3] and kNodes[5].
constexpr std::array<double, 3> kGaussWeights = {
    0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
    0.381830050505118944950369775488975};
constexpr double kGaussCentreWeight = 0.417959183673469387755102040816327;

// Enough pieces for a singularity at an end resolved to the last bits of a double, or for an
// oscillation of a hundred periods; at 15 samples a piece an integrand of a few dozen nodes
// still costs a millisecond or two when it never settles.
constexpr std::size_t kMostPieces = 200;
// A piece with a sample without a value is halved, so that the point is passed: a gap at one
// point (sin t / t at 0) takes a piece or two. An integrand without values on a stretch of the
// range leaves a piece without values at every halving there; once this many pieces have
// lacked values, it has no integral.
constexpr int kMostPiecesWithoutValue = 24;
// The integral is settled when the errors together are below this fraction of its value,
// ten thousand times finer than grading compares...
constexpr double kRelativeTarget = 1e-7;
// ...or, for an integral that cancels towards 0, below this fraction of the integral of |f|.
constexpr double kCancellationTarget = 1e-10;
// A settled value this small against the integral of |f| is what cancellation left over.
constexpr double kCancelledToZero = 1e-9;
// The rounding error of a piece's sums, as a multiple of the machine precision times the
// integral of |f|, and the scale of the Gauss-Kronrod difference in the error estimate.
constexpr double kRoundingFactor = 50.0;
constexpr double kDifferenceScale = 200.0;
constexpr double kDifferencePower = 1.5;

struct Piece {
    double lo = 0.0;
    double hi = 0.0;
    double value = 0.0;      // the Kronrod estimate
    double magnitude = 0.0;  // the Kronrod estimate of the integral of |f|
    double error = 0.0;      // infinite when a sample had no value: the piece must be halved
};

bool larger_error_last(const Piece& a, const Piece& b) { return a.error < b.error; }

// The samples of one piece: the centre first, then the pairs centre ∓ half·node.
using Samples = std::array<double, 2 * kNodes.size() + 1>;

bool all_defined(const Samples& samples) {
    return std::none_of(samples.begin(), samples.end(), [](double v) { return std::isnan(v); });
}

// The error estimate from the difference of the two rules, scaled against how much the
// function varies over the piece (`spread`), and never below the rounding of its sums: the
// plain difference overstates the error of a smooth piece by orders of magnitude.
double error_estimate(double difference, double spread, double magnitude) {
    double error = std::fabs(difference);
    if (spread != 0.0 && error != 0.0)
        error = spread * std::min(1.0, std::pow(kDifferenceScale * error / spread, kDifferencePower));
    return std::max(error, kRoundingFactor * std::numeric_limits<double>::epsilon() * magnitude);
}

Piece measure(const UnitIntegrand& f, double lo, double hi) {
    const double centre = 0.5 * (lo + hi);
    const double half = 0.5 * (hi - lo);
    Samples samples;
    samples[0] = f(centre);
    for (std::size_t k = 0; k < kNodes.size(); ++k) {
        samples[2 * k + 1] = f(centre - half * kNodes[k]);
        samples[2 * k + 2] = f(centre + half * kNodes[k]);
    }
    Piece piece{lo, hi};
    if (!all_defined(samples)) {
        piece.error = std::numeric_limits<double>::infinity();
        return piece;
    }
    double kronrod = kKronrodCentreWeight * samples[0];
    double gauss = kGaussCentreWeight * samples[0];
    double magnitude = kKronrodCentreWeight * std::fabs(samples[0]);
    for (std::size_t k = 0; k < kNodes.size(); ++k) {
        const double pair = samples[2 * k + 1] + samples[2 * k + 2];
        kronrod += kKronrodWeights[k] * pair;
        if (k % 2 == 1) gauss += kGaussWeights[k / 2] * pair;
        magnitude += kKronrodWeights[k] * (std::fabs(samples[2 * k + 1]) + std::fabs(samples[2 * k + 2]));
    }
    const double mean = 0.5 * kronrod;
    double spread = kKronrodCentreWeight * std::fabs(samples[0] - mean);
    for (std::size_t k = 0; k < kNodes.size(); ++k)
        spread += kKronrodWeights[k] * (std::fabs(samples[2 * k + 1] - mean) + std::fabs(samples[2 * k + 2] - mean));
    piece.value = kronrod * half;
    piece.magnitude = magnitude * half;
    piece.error = error_estimate((kronrod - gauss) * half, spread * half, piece.magnitude);
    return piece;
}

struct Totals {
    double value = 0.0;
    double magnitude = 0.0;
    double error = 0.0;

    bool settled() const {
        return std::isfinite(value) && error <= std::max(kRelativeTarget * std::fabs(value),
                                                         kCancellationTarget * magnitude);
    }
};

Totals totals_of(const std::vector<Piece>& pieces) {
    Totals totals;
    for (const Piece& piece : pieces) {
        totals.value += piece.value;
        totals.magnitude += piece.magnitude;
        totals.error += piece.error;
    }
    return totals;
}

bool has_value(const Piece& piece) { return std::isfinite(piece.error); }

}  // namespace

std::optional<Quadrature> integrate_unit_range(const UnitIntegrand& f) {
    std::vector<Piece> pieces;  // a heap with the largest error on top
    pieces.reserve(kMostPieces);
    pieces.push_back(measure(f, 0.0, 1.0));
    int without_value = has_value(pieces.back()) ? 0 : 1;
    for (;;) {
        const Totals totals = totals_of(pieces);
        if (totals.settled()) return Quadrature{totals.value, totals.magnitude};
        if (pieces.size() >= kMostPieces) return std::nullopt;
        std::pop_heap(pieces.begin(), pieces.end(), larger_error_last);
        const Piece worst = pieces.back();
        pieces.pop_back();
        const double middle = 0.5 * (worst.lo + worst.hi);
        // A piece too narrow to halve is as far as the doubles go: it never settles.
        if (!(worst.lo < middle && middle < worst.hi)) return std::nullopt;
        for (const Piece& half : {measure(f, worst.lo, middle), measure(f, middle, worst.hi)}) {
            if (!has_value(half) && ++without_value > kMostPiecesWithoutValue) return std::nullopt;
            pieces.push_back(half);
            std::push_heap(pieces.begin(), pieces.end(), larger_error_last);
        }
    }
}

double without_cancelled_rest(const Quadrature& q) {
    return std::fabs(q.value) <= kCancelledToZero * q.magnitude ? 0.0 : q.value;
}

}  // namespace qx::expr
