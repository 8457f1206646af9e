/*
 * Builds the tip around the same colour name that speech uses.
 */
#include "main_window/palette_tips.h"

#include "speech/spoken_names.h"

QString paletteTip(int colour)
{
    QString name = colourName(colour);
    // An empty name has no first letter to raise.
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return QStringLiteral("%1, F%2. ").arg(name).arg(colour)
            + QString::fromUtf8("M sätter märken på kulorna.");
}
