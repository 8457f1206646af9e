// Places and sizes are laid out in twips, 15 to a pixel at 96 dpi.
#pragma once

constexpr int twipsToPixels(int twips)
{
    return (2 * twips + 15) / 30; // rounded; no place falls half-way between two pixels
}
