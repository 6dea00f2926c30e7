// The grading equality of the equivalence tests.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace qx::expr {

namespace tolerance {

constexpr double kMagnitudeStart = 1e-11;
constexpr double kMagnitudeStep = 10.0;
constexpr double kRelativeTolerance = 0.001;

// The finite scales 1e-11, 1e-10, ... 1e308 as repeated steps of 10 make them; the next
// step is infinite. The double nearest 1e-11 lies just below it, so the steps stay just below
// the powers of ten.
constexpr int kScaleCount = 320;
constexpr std::array<double, kScaleCount> kScales = [] {
    std::array<double, kScaleCount> scales{};
    double scale = kMagnitudeStart;
    for (std::size_t i = 0; i < scales.size(); ++i) {
        scales[i] = scale;
        if (i + 1 < scales.size()) scale *= kMagnitudeStep;
    }
    return scales;
}();
static_assert(kScales[kScaleCount - 1] > 1e307);

// The first step not below `magnitude`: the smallest step strictly above it unless it is one.
// The search starts a step or two below the answer, estimated from the binary exponent (the
// magnitude is a normal number here, so its exponent field is its exponent), and never past it;
// NaN gets the first step, as any comparison with it is false.
inline double scale_of(double magnitude) {
    if (!(magnitude > kScales[0])) return kScales[0];
    if (magnitude > kScales[kScaleCount - 1]) return std::numeric_limits<double>::infinity();
    constexpr double kDecimalsPerBit = 0.30103;
    constexpr int kExponentBias = 1023;
    constexpr int kMantissaBits = 52;
    constexpr int kStepsBelowAnswer = 10;
    std::uint64_t bits = 0;  // the double's bits (memcpy: the browser build's library has no bit_cast)
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int exponent = static_cast<int>((bits >> kMantissaBits) & 0x7FF) - kExponentBias;
    auto index = static_cast<std::size_t>(std::max(0, static_cast<int>(exponent * kDecimalsPerBit) + kStepsBelowAnswer));
    while (magnitude > kScales[index]) ++index;
    return kScales[index];
}

}  // namespace tolerance

// The equality of grading, as eq and the comparisons of numbers apply it: the difference is
// below a thousandth of the smallest power of ten above abs(a), and that power is never taken
// below 1e-11, so that numbers within 1e-14 of each other are always equal (the rounding of
// sums such as 0.1 + 0.2 - 0.3 lies far below that). 100 and 100.9 are equal (a thousandth of
// 1000 is 1), 1 and 1.02 are not (a thousandth of 10 is 0.01), and 6.67e-11 and 6e-11 are not.
// The scale comes from the first value only, so the test is not symmetric. Inline: the
// equivalence tests compare dozens of values a check.
inline bool nearly_equal(double a, double b) {
    using namespace tolerance;
    // The scale is never below abs(a), so a difference below a thousandth of abs(a) passes
    // whatever the scale; values that agree, the common case, need no scale at all.
    const double difference = std::fabs(a - b);
    if (kRelativeTolerance * std::fabs(a) > difference) return true;
    // The smallest power of ten (as the steps make it) that is not below abs(a). A value that
    // is not finite gets an infinite scale or fails the comparison below.
    return kRelativeTolerance * scale_of(std::fabs(a)) > difference;
}

// The same band at every magnitude, without the floor: formula values are compared so, and a
// value below 1e-11 is matched only by one as near to it as the band allows (1e-10·x is not
// 0). Rounding noise that a formula's own arithmetic makes is judged separately, from the
// formula (formula_noise.h).
inline bool relatively_equal(double a, double b) {
    using namespace tolerance;
    const double difference = std::fabs(a - b);
    if (kRelativeTolerance * std::fabs(a) > difference || a == b) return true;
    const double magnitude = std::fabs(a);
    if (magnitude > kScales[0]) return kRelativeTolerance * scale_of(magnitude) > difference;
    if (!(magnitude > 0.0)) return false;
    // Below the steps, rare enough for the library's logarithm.
    return kRelativeTolerance * std::pow(10.0, std::floor(std::log10(magnitude)) + 1.0) > difference;
}

}  // namespace qx::expr
