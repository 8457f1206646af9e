#include "game/draws.h"

#include <cassert>

namespace {

// Scales first and adds one to the whole part afterwards: adding one in floating point can
// round a fraction just below a boundary over it, and the largest double below 1 would make
// 4f + 1 exactly 5. The clamps only bite for fractions outside [0, 1).
std::uint8_t colourFromFraction(double fraction, int colours)
{
    const double scaled = fraction * colours;
    if (!(scaled >= 0.0)) // also catches NaN
        return 1;
    if (scaled >= colours)
        return static_cast<std::uint8_t>(colours);
    return static_cast<std::uint8_t>(static_cast<int>(scaled) + 1);
}

[[maybe_unused]] bool anyColourOn(const Flags &colourOn)
{
    for (int c = 1; c <= ColourCount; ++c) {
        if (colourOn[c] == True)
            return true;
    }
    return false;
}

} // namespace

std::uint8_t scrambleColour(double fraction)
{
    return colourFromFraction(fraction, 4);
}

std::uint8_t candidateSecretColour(double fraction)
{
    return colourFromFraction(fraction, ColourCount);
}

void drawSecret(Colours &secret, const Flags &colourOn, const std::function<double()> &nextFraction)
{
    // With every colour off the rejection loop below would never end.
    assert(anyColourOn(colourOn));
    for (int i = 1; i <= 4; ++i) {
        std::uint8_t c;
        do {
            c = candidateSecretColour(nextFraction());
        } while (colourOn[c] != True);
        secret[i] = c;
    }
}
