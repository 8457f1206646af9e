// Where every control of the main window stands, in twips.
#pragma once

#include "controls/twips.h"

#include <array>

struct TwipRect
{
    int left, top, width, height;
};

inline constexpr int ClientWidth = 9795, ClientHeight = 5700;

inline constexpr TwipRect ControlsFramePlace = { 270, 105, 9210, 990 }; // "Kontroller"
inline constexpr TwipRect BoardFramePlace = { 255, 1230, 9255, 4230 }; // "Spelplan"

// Inside "Kontroller".
inline constexpr int PaletteLeft = 200, PaletteStep = 550, PaletteTop = 260;
inline constexpr int KeyLabelLeft = 320, KeyLabelTop = 735;
inline constexpr TwipRect KeyLabelLaidOut = { KeyLabelLeft, KeyLabelTop, 240, 195 };
inline constexpr TwipRect StartPlace = { 3255, 195, 800, 320 };
inline constexpr TwipRect OkPlace = { 3255, 570, 800, 320 };
inline constexpr TwipRect BlackLegendPegPlace = { 4755, 125, 360, 360 };
inline constexpr TwipRect BlackLegendLabelPlace = { 4485, 425, 1005, 585 };
inline constexpr TwipRect WhiteLegendPegPlace = { 5950, 125, 360, 360 };
inline constexpr TwipRect WhiteLegendLabelPlace = { 5700, 425, 1050, 525 };
inline constexpr TwipRect HelpFramePlace = { 6850, 200, 2070, 600 }; // "Hjälp"
inline constexpr TwipRect RevealLabelPlace = { 30, 210, 1965, 585 }; // inside "Hjälp"

// The board: twelve row frames inside "Spelplan", in three columns of four.
inline constexpr int RowFrameWidth = 2835, RowFrameHeight = 900;
inline constexpr int HoleSize = 480, SpotSize = 240, FirstSpotSize = 360;

struct RowPlace
{
    int frameLeft, frameTop;
    std::array<int, 4> holeLefts;
    int holeTop, secondHoleTop;
    std::array<int, 2> spotLefts; // left column, right column
    std::array<int, 2> spotTops; // top row, bottom row
};

// The places differ slightly from row to row; row r is entry r - 1.
inline constexpr std::array<RowPlace, 12> RowPlaces = { {
        { 195, 240, { 60, 570, 1080, 1575 }, 270, 270, { 2175, 2430 }, { 225, 480 } },
        { 195, 1200, { 60, 570, 1080, 1575 }, 255, 255, { 2175, 2430 }, { 210, 465 } },
        { 210, 2145, { 75, 585, 1095, 1590 }, 270, 270, { 2190, 2445 }, { 225, 480 } },
        { 210, 3090, { 60, 570, 1080, 1575 }, 285, 285, { 2175, 2430 }, { 240, 495 } },
        { 3190, 240, { 75, 585, 1095, 1590 }, 270, 270, { 2190, 2445 }, { 225, 480 } },
        { 3190, 1200, { 60, 570, 1080, 1575 }, 270, 270, { 2175, 2430 }, { 225, 480 } },
        { 3190, 2145, { 60, 570, 1080, 1575 }, 255, 255, { 2175, 2430 }, { 210, 465 } },
        { 3190, 3090, { 75, 585, 1095, 1590 }, 270, 270, { 2190, 2445 }, { 225, 480 } },
        { 6195, 240, { 60, 570, 1080, 1575 }, 285, 285, { 2175, 2430 }, { 240, 495 } },
        { 6180, 1200, { 75, 585, 1095, 1590 }, 270, 270, { 2190, 2445 }, { 225, 480 } },
        { 6195, 2145, { 75, 585, 1095, 1590 }, 270, 255, { 2190, 2445 }, { 225, 480 } },
        { 6210, 3090, { 75, 585, 1095, 1590 }, 270, 255, { 2190, 2445 }, { 225, 480 } },
} };

// Hidden images lie directly in the window; no code ever shows them.
inline constexpr TwipRect EmptyHoleStorePlace = { 7035, 4620, 480, 480 }; // imgRad(0)
inline constexpr TwipRect UnscoredSpotStorePlace = { 285, 5670, 360, 360 }; // imgKoll(0)
inline constexpr TwipRect NoHitStorePlace = { 300, 6000, 360, 360 }; // imgStatus(0)
inline constexpr TwipRect UnusedPaletteBallPlace = { 7515, 4575, 480, 480 }; // imgPlopp(0)
inline constexpr std::array<TwipRect, 6> ColourStorePlaces = { {
        { 8610, 5625, 480, 480 }, // grey
        { 5520, 5640, 480, 480 },
        { 6180, 5625, 480, 480 },
        { 6810, 5625, 480, 480 },
        { 7395, 5640, 480, 480 },
        { 7995, 5610, 480, 480 },
} };

// Four circles right of the client area, which ends at 9795: together a grey ball that is
// never seen. Body with outline, lighter spot, white glint, darker shadow.
struct ShapePlace
{
    int left, top, size;
    int red, green, blue;
};
inline constexpr std::array<ShapePlace, 4> ShapePlaces = { {
        { 10245, 5835, 420, 132, 130, 132 },
        { 10170, 5760, 420, 198, 195, 198 },
        { 10200, 5790, 240, 231, 227, 231 },
        { 10230, 5820, 90, 255, 255, 255 },
} };
