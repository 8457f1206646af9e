#include "game/random.h"

namespace {

// The splitmix64 finaliser: a bijection on 64 bits, so stirring never loses state.
std::uint64_t mix(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

} // namespace

RandomGenerator::RandomGenerator(std::uint64_t seed) : state(seed) { }

void RandomGenerator::reseed(std::uint64_t clockReading)
{
    // The reading is folded into the running state rather than replacing it: the clock
    // ticks far slower than the draws, and restarting from it would repeat the same draw.
    state = mix(state ^ mix(clockReading));
}

double RandomGenerator::next()
{
    state += 0x9e3779b97f4a7c15ULL;
    // The top 53 bits fill a double's mantissa exactly, so the result is below 1.
    return static_cast<double>(mix(state) >> 11) * 0x1.0p-53;
}
