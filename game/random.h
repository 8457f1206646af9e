// The random generator: a fraction uniform in [0, 1), re-seeded from a clock reading.
#pragma once

#include <cstdint>

class RandomGenerator
{
public:
    explicit RandomGenerator(std::uint64_t seed = 0x6b6c75727661ULL);

    // Stirs a clock reading into the running state. Re-seeding with an unchanged reading
    // does not restart the sequence, so draws within one clock tick still differ.
    void reseed(std::uint64_t clockReading);

    // The next fraction, uniform in [0, 1).
    double next();

private:
    std::uint64_t state;
};
