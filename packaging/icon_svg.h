// The application icon as a scalable SVG document, for desktops that draw icons at sizes of
// their own.
#pragma once

#include <QByteArray>

// The shapes in a viewBox of IconSvgSize x IconSvgSize.
QByteArray iconSvg();

constexpr int IconSvgSize = 512;
