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
constexpr double kZeroBand = 1e-8;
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

// The equality of grading: both values below 1e-8 in magnitude, or a difference below a
// thousandth of the smallest power of ten above abs(a) (at least 1e-11). The scale comes from
// the first value only, so the test is not symmetric. Inline: the equivalence tests compare
// dozens of values a check.
inline bool nearly_equal(double a, double b) {
    using namespace tolerance;
    // The scale is never below abs(a), so a difference below a thousandth of abs(a) passes
    // whatever the scale; values that agree, the common case, need no scale at all.
    const double difference = std::fabs(a - b);
    if (kRelativeTolerance * std::fabs(a) > difference) return true;
    // The smallest power of ten (as the steps make it) that is not below abs(a). A value that
    // is not finite gets an infinite scale or fails the comparison below.
    const double scale = scale_of(std::fabs(a));
    if (std::fabs(a) < kZeroBand && std::fabs(b) < kZeroBand) return true;
    return kRelativeTolerance * scale > difference;
}

}  // namespace qx::expr
