// Writes the application icon into a hicolor icon theme, at every size asked for, from the one
// drawing of the window icon, so that no icon file needs keeping in step with the drawing;
// or, with --ico, all those sizes into the one icon file that Windows takes from a program.
#include "packaging/ico_file.h"
#include "pictures/pictures.h"

#include <QDir>
#include <QFile>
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

bool isIconSize(const char *text, int &size)
{
    bool isNumber = false;
    size = QString::fromLocal8Bit(text).toInt(&isNumber);
    return isNumber && size > 0;
}

int writeIco(const char *program, const char *path, int sizeCount, char **sizes)
{
    const QImage drawing = windowIconPicture().convertToFormat(QImage::Format_ARGB32);
    QList<QImage> icons;
    for (int i = 0; i < sizeCount; ++i) {
        int size = 0;
        if (!isIconSize(sizes[i], size) || size > 256) {
            std::fprintf(stderr, "%s: not an icon size: %s\n", program, sizes[i]);
            return EXIT_FAILURE;
        }
        icons << scaledIcon(drawing, size);
    }
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(icoFile(icons)) <= 0 || !file.flush()) {
        std::fprintf(stderr, "%s: cannot write %s\n", program, path);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "--ico") == 0)
        return writeIco(argv[0], argv[2], argc - 3, argv + 3);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s APP-ID THEME-DIRECTORY SIZE...\n", argv[0]);
        std::fprintf(stderr, "       %s --ico ICO-FILE SIZE...\n", argv[0]);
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
