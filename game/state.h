// The state of one game: the members the main window keeps from its load to its unload.
#pragma once

#include <array>
#include <cstdint>

// A flag holds -1 (all bits set) for true and 0 for false, nothing else.
using Flag = std::int16_t;
inline constexpr Flag True = -1;
inline constexpr Flag False = 0;

// Colour numbers: 0 none (the grey ball), then red, blue, yellow, green, orange.
enum : std::uint8_t { NoColour = 0, Red = 1, Blue = 2, Yellow = 3, Green = 4, Orange = 5 };
inline constexpr int ColourCount = 5;
inline constexpr int RowCount = 12;
inline constexpr int HoleCount = 48;
inline constexpr int LastRowBase = 44;
inline constexpr int ScrambleLength = 20;

using Colours =
        std::array<std::uint8_t, 6>; // cells 1 to 4 by position; guess(0) is the swap's spare cell
using Flags = std::array<Flag, 6>;
using Hits = std::array<std::uint8_t, 4>; // hits(1) right colours in all, hits(2) right places

struct GameState
{
    std::uint8_t scrambleTicks = 0;
    std::uint8_t coloursInPlay = 0;
    std::uint8_t rowBase = 0;
    std::uint8_t pickedColour = 0;
    Flags colourOn{};
    std::int16_t pegsPlaced = 0;
    Colours guess{};
    Colours secret{};
    Hits hits{};
    Flags settled{};
    Flag playing = False;
};

// Hole and key-peg spot n (1 to 48) lie in row (n-1) div 4 + 1, at position (n-1) mod 4 + 1.
constexpr int rowOfHole(int n)
{
    return (n - 1) / 4 + 1;
}
constexpr int positionOfHole(int n)
{
    return (n - 1) % 4 + 1;
}
constexpr int firstHoleOfRow(int row)
{
    return 4 * (row - 1) + 1;
}
