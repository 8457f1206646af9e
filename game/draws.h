// Colour draws from a fraction in [0, 1): the secret's and the scramble's.
#pragma once

#include "game/state.h"

#include <cstdint>
#include <functional>

// The whole part of 4f + 1: red, blue, yellow or green, never orange.
std::uint8_t scrambleColour(double fraction);

// The whole part of 5f + 1: any of the five colours.
std::uint8_t candidateSecretColour(double fraction);

// Draws secret(1..4), each position on its own from the colours that are on, drawing again
// for a position whose candidate is off. At least one colour must be on.
void drawSecret(
        Colours &secret, const Flags &colourOn, const std::function<double()> &nextFraction);
