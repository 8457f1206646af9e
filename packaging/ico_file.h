// Windows' icon container: one file holding the same icon at several sizes, from which Windows
// takes the size each place asks for (a caption, the taskbar, Explorer).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// The .ico file for those images, in their order: each square, 1 to 256 pixels wide, stored as
// an uncompressed 32-bit bitmap with its alpha channel and the AND mask that older parts of
// Windows use for transparency (a pixel is masked where it is fully transparent). Empty if an
// image is not square or is too large.
QByteArray icoFile(const QList<QImage> &images);
