// The system's pseudo-random generator: a 32-bit linear congruential generator whose results
// are bits 16 to 30 of the state (0 to 32767). Algorithms, the formula routines and the
// equivalence tests all draw from the one generator of a run.
#pragma once

#include <cstdint>

namespace qx {

class RandomGenerator {
public:
    static constexpr int kMax = 32767;
    // Each draw makes the state state·kMultiplier + kIncrement (mod 2^32).
    static constexpr std::uint32_t kMultiplier = 214013u;
    static constexpr std::uint32_t kIncrement = 2531011u;

    // The result of the draw that leaves the generator in `state`.
    static constexpr int result_of(std::uint32_t state) { return static_cast<int>((state >> 16) & 0x7FFF); }

    void seed(std::uint32_t seed) { state_ = seed; }
    int next() {
        state_ = state_ * kMultiplier + kIncrement;
        return result_of(state_);
    }
    std::uint32_t state() const { return state_; }

private:
    std::uint32_t state_ = 1;
};

}  // namespace qx
