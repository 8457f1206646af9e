/*
 * Compares a form's game state with what its widgets show and describes the first disagreement in
 * words. The ranges of rowBase and guess are tested before either is used to index pictures, so
 * the order of the checks matters. The form is only read, which lets the walk call this after each
 * event it sends.
 */
#include "invariants.h"

#include "support/form_driver.h"

namespace monkey {

std::optional<std::string> brokenInvariant(const frmKlurva &form)
{
    const GameState &s = form.state();
    auto fail = [](const std::string &what) { return std::optional<std::string>(what); };
    auto isFlag = [](Flag f) { return f == True || f == False; };

    // Rows hold four holes, so rowBase is 0, 4, 8 and so on up to 44, where row 12 owns holes 45
    // to 48.
    if (s.rowBase % 4 != 0 || s.rowBase > 44)
        return fail("rowBase out of bounds: " + std::to_string(s.rowBase));
    if (s.pickedColour > 5)
        return fail("pickedColour out of range");
    if (s.scrambleTicks > 20)
        return fail("scrambleTicks past 20");
    if (!isFlag(s.playing))
        return fail("playing holds a value other than -1 or 0");
    for (int i = 0; i < 6; ++i)
        if (!isFlag(s.colourOn[i]) || !isFlag(s.settled[i]))
            return fail("a flag holds a value other than -1 or 0");

    int enabledHoles = 0;
    for (int n = 1; n <= 48; ++n)
        if (form.imgRad[n]->isEnabled()) {
            ++enabledHoles;
            if (n <= s.rowBase || n > s.rowBase + 4)
                return fail("hole " + std::to_string(n) + " enabled outside the open row");
        }
    // None enabled is legal and means no row is open; the picture checks further down are then
    // skipped.
    if (enabledHoles != 0 && enabledHoles != 4)
        return fail("the open row is partly enabled");

    int placed = 0;
    for (int p = 1; p <= 4; ++p) {
        if (s.guess[p] > 5)
            return fail("a guess cell holds no colour number");
        if (s.guess[p] != 0)
            ++placed;
    }
    // pegsPlaced is a running count kept beside guess, so it is recounted here from the cells that
    // are not 0.
    if (placed != s.pegsPlaced)
        return fail("pegsPlaced " + std::to_string(s.pegsPlaced) + " but " + std::to_string(placed)
                + " balls in guess");

    int on = 0;
    for (int c = 1; c <= 5; ++c) {
        const bool isOn = s.colourOn[c] == True;
        on += isOn;
        if (form.Label3[c]->isEnabled() != isOn)
            return fail("key label " + std::to_string(c) + " disagrees with its colour");
        // A colour that is off must show the grey ball, picture 0, in the palette.
        const QPixmap &expected = form.imgFärg[isOn ? c : 0]->picture();
        if (!form_driver::samePicture(form.imgPlopp[c]->picture(), expected))
            return fail("palette ball " + std::to_string(c) + " disagrees with its colour");
    }
    if (on != s.coloursInPlay)
        return fail("coloursInPlay disagrees with the colours on");

    if (enabledHoles == 4) {
        for (int p = 1; p <= 4; ++p) {
            const QPixmap &shown = form.imgRad[s.rowBase + p]->picture();
            const int c = s.guess[p];
            const bool empty = form_driver::samePicture(shown, form.imgRad[0]->picture());
            // Row 12, with rowBase 44, is exempt: its empty positions may show a ball.
            if (c == 0 && !empty && s.rowBase != 44)
                return fail("an empty position of the open row shows a ball");
            // A filled position may show its own ball or the grey one.
            if (c != 0 && !form_driver::samePicture(shown, form.imgFärg[c]->picture())
                    && !form_driver::samePicture(shown, form.imgFärg[0]->picture()))
                return fail("a filled position of the open row shows another picture");
        }
        if (form.comOK->isEnabled() != (s.pegsPlaced == 4))
            return fail("\"OK\" clickable without exactly four balls placed, or the reverse");
    } else if (form.comOK->isEnabled()) {
        return fail("\"OK\" clickable with no open row");
    }
    if (form.comStart->isEnabled() && s.coloursInPlay < 2)
        return fail("\"Start\" clickable with fewer than two colours on");
    // This holds one way only: a picked colour with the default pointer passes.
    if (!form_driver::hasDefaultPointer(&form) && s.pickedColour == 0)
        return fail("a ball pointer with nothing picked");
    // A count of 20 is legal only once the timer is off.
    if (form.Timer1.isEnabled() && s.scrambleTicks >= 20)
        return fail("the timer runs past the scramble");
    return std::nullopt;
}

} // namespace monkey
