#pragma once
// The machine's random generator: a 32-bit linear congruential generator.
// It is seeded once with 0 and never reseeded, so a program drawing random
// numbers gives the same sequence at every start of the application, while
// successive runs in one application continue the sequence. That is why it
// lives in the machine object (which outlives runs), not in the run state.
#include <cstdint>

#include "pcode/instructions.h"

namespace velkor {

class RandomGenerator {
public:
    // A value in 0 .. range - 1 for range >= 1 (range read as unsigned 32
    // bits), 0 for range 0.
    std::uint32_t Draw(std::uint32_t range) {
        seed_ = seed_ * 134775813u + 1u;
        return static_cast<std::uint32_t>((std::uint64_t{seed_} * range) >> 32);
    }

    std::uint32_t seed() const { return seed_; }
    // Step back runs a run again from the seed it started with.
    void Restore(std::uint32_t seed) { seed_ = seed; }

private:
    std::uint32_t seed_ = 0;
};

}  // namespace velkor
