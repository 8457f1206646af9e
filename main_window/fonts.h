// The window's two fonts: Verdana 8.25 pt bold for captions, 9.75 pt regular for labels.
#pragma once

#include <QFont>

QFont captionFont();
QFont labelFont();
