#include "main_window/fonts.h"

#include <QStringList>

namespace {

QFont verdana(int pixelSize, bool bold)
{
    // Where Verdana is missing, DejaVu Sans is as wide, so the legend labels still break
    // onto two lines inside their fixed boxes.
    static const bool substituted = [] {
        QFont::insertSubstitutions(
                "Verdana", QStringList({ "DejaVu Sans", "Bitstream Vera Sans" }));
        return true;
    }();
    (void)substituted;
    QFont font("Verdana");
    // Sizes in pixels: 8.25 and 9.75 points at 96 dpi, whatever dpi the screen reports.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

QFont captionFont()
{
    return verdana(11, true);
}

QFont labelFont()
{
    return verdana(13, false);
}
