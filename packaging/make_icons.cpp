// Writes the application icon into a hicolor icon theme: painted at every size asked for, and
// once as a scalable SVG, all from the one description of its shapes, so that no icon file needs
// keeping in step with another; or, with --ico, those sizes into the one icon file that Windows
// takes from a program.
#include "packaging/ico_file.h"
#include "packaging/icon_painter.h"
#include "packaging/icon_svg.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

// The file's folder in the theme is made if missing.
QString themeFile(const QDir &theme, const QString &folder, const QString &name)
{
    return theme.mkpath(folder) ? theme.filePath(folder + QLatin1Char('/') + name) : QString();
}

bool writePng(const QDir &theme, const QString &appId, int size)
{
    const QString file = themeFile(theme, QStringLiteral("%1x%1/apps").arg(size), appId + ".png");
    return !file.isEmpty() && paintIcon(size).save(file, "PNG");
}

bool writeSvg(const QDir &theme, const QString &appId)
{
    QFile file(themeFile(theme, QStringLiteral("scalable/apps"), appId + ".svg"));
    const QByteArray svg = iconSvg();
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(svg) == svg.size();
}

int parsedSize(const char *argument)
{
    bool isNumber = false;
    const int size = QString::fromLocal8Bit(argument).toInt(&isNumber);
    return isNumber ? size : 0;
}

// An icon file holds sizes up to 256 px.
int writeIco(const char *program, const char *path, int sizeCount, char **sizes)
{
    QList<QImage> icons;
    for (int i = 0; i < sizeCount; ++i) {
        const int size = parsedSize(sizes[i]);
        if (size <= 0 || size > 256) {
            std::fprintf(stderr, "%s: not an icon size: %s\n", program, sizes[i]);
            return EXIT_FAILURE;
        }
        icons << paintIcon(size).convertToFormat(QImage::Format_ARGB32);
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
    for (int i = 3; i < argc; ++i) {
        const int size = parsedSize(argv[i]);
        if (size <= 0) {
            std::fprintf(stderr, "%s: not an icon size: %s\n", argv[0], argv[i]);
            return EXIT_FAILURE;
        }
        if (!writePng(theme, appId, size)) {
            std::fprintf(
                    stderr, "%s: cannot write the %d px icon into %s\n", argv[0], size, argv[2]);
            return EXIT_FAILURE;
        }
    }
    if (!writeSvg(theme, appId)) {
        std::fprintf(stderr, "%s: cannot write the scalable icon into %s\n", argv[0], argv[2]);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
