// Writes the application icon into a hicolor icon theme, at every size asked for, from the one
// drawing of the window icon, so that no icon file needs keeping in step with the drawing.
#include "pictures/pictures.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

// Each pixel of the icon takes the drawing's pixel under its top-left corner, and no pixel is
// ever blended with a neighbour: the drawing is pixel art, and smoothing would blur its edges.
// So sizes that are a multiple of the drawing repeat every pixel the same number of times,
// 24 and 48 repeat some rows and columns more often than others, and 16, half the drawing,
// keeps every second pixel starting with the first (the even rows and columns).
QImage scaledIcon(const QImage &drawing, int size)
{
    QImage icon(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            icon.setPixel(
                    x, y, drawing.pixel(x * drawing.width() / size, y * drawing.height() / size));
    }
    return icon;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s APP-ID THEME-DIRECTORY SIZE...\n", argv[0]);
        return EXIT_FAILURE;
    }
    const QString appId = QString::fromLocal8Bit(argv[1]);
    const QDir theme(QString::fromLocal8Bit(argv[2]));
    const QImage drawing = windowIconPicture().convertToFormat(QImage::Format_ARGB32);
    for (int i = 3; i < argc; ++i) {
        bool isNumber = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&isNumber);
        if (!isNumber || size <= 0) {
            std::fprintf(stderr, "%s: not an icon size: %s\n", argv[0], argv[i]);
            return EXIT_FAILURE;
        }
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = theme.filePath(folder + QLatin1Char('/') + appId + ".png");
        if (!theme.mkpath(folder) || !scaledIcon(drawing, size).save(file, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(file));
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
