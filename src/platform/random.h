// The system's pseudo-random generator: a 32-bit linear congruential generator whose results
// are bits 16 to 30 of the state (0 to 32767). Algorithms, the formula routines and the
// equivalence tests all draw from the one generator of a run.
#pragma once

#include <cstdint>

namespace qx {

class RandomGenerator {
public:
    static constexpr int kMax = 32767;

    void seed(std::uint32_t seed) { state_ = seed; }
    int next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }
    std::uint32_t state() const { return state_; }

private:
    std::uint32_t state_ = 1;
};

}  // namespace qx
