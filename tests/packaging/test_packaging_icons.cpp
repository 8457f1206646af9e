// Loads every installed icon the way a desktop does and checks it against the window icon's
// drawing pixel by pixel: larger sizes repeat the drawing's pixels, 16 keeps every second one,
// and no size ever shows a colour the drawing lacks, as smoothing would.
#include "pictures/pictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTest>

#include <array>
#include <vector>

namespace {

constexpr std::array<int, 7> IconSizes{ 16, 24, 32, 48, 64, 128, 256 };

QString iconPath(int size)
{
    return QStringLiteral(KLURVA_ICON_THEME "/%1x%1/apps/" KLURVA_APP_ID ".png").arg(size);
}

QImage drawing()
{
    return windowIconPicture().convertToFormat(QImage::Format_ARGB32);
}

// For each pixel column (or row) of an icon, the drawing's column it shows. Drawing column s
// owns the icon columns whose left edge lies in its span [s, s + 1) once the drawing is
// stretched to the icon: at 16 that leaves the odd columns with none.
std::vector<int> drawingColumns(int drawingSize, int iconSize)
{
    std::vector<int> owner(iconSize, -1);
    for (int s = 0; s < drawingSize; ++s) {
        const int first = (s * iconSize + drawingSize - 1) / drawingSize;
        const int end = ((s + 1) * iconSize + drawingSize - 1) / drawingSize;
        for (int x = first; x < end; ++x)
            owner[x] = s;
    }
    return owner;
}

void addSizeRows()
{
    QTest::addColumn<int>("size");
    for (const int size : IconSizes)
        QTest::addRow("%dx%d", size, size) << size;
}

QImage loadedIcon(int size)
{
    const QImage icon(iconPath(size));
    return icon.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestPackagingIcons : public QObject
{
    Q_OBJECT

private slots:
    void iconHasItsSize_data() { addSizeRows(); }
    void iconHasItsSize();
    void iconShowsTheDrawing_data() { addSizeRows(); }
    void iconShowsTheDrawing();
    void iconHasOnlyTheDrawingsColours_data() { addSizeRows(); }
    void iconHasOnlyTheDrawingsColours();
    void smallestIconKeepsTheEvenPixels();
    void iconsAreOpaque();
    void noOtherIconSizeIsInstalled();
};

void TestPackagingIcons::iconHasItsSize()
{
    QFETCH(int, size);
    QVERIFY2(QFile::exists(iconPath(size)), qPrintable(iconPath(size) + " is not installed"));
    const QImage icon = loadedIcon(size);
    QVERIFY2(!icon.isNull(), qPrintable(iconPath(size) + " is no PNG picture"));
    QCOMPARE(icon.size(), QSize(size, size));
}

void TestPackagingIcons::iconShowsTheDrawing()
{
    QFETCH(int, size);
    const QImage source = drawing();
    QCOMPARE(source.size(), QSize(32, 32));
    const QImage icon = loadedIcon(size);
    QCOMPARE(icon.size(), QSize(size, size));
    const std::vector<int> columns = drawingColumns(source.width(), size);
    const std::vector<int> rows = drawingColumns(source.height(), size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            QVERIFY(columns[x] >= 0 && rows[y] >= 0);
            const QRgb expected = source.pixel(columns[x], rows[y]);
            if (icon.pixel(x, y) != expected)
                QFAIL(qPrintable(
                        QStringLiteral("pixel (%1, %2) is #%3, the drawing's (%4, %5) is #%6")
                                .arg(x)
                                .arg(y)
                                .arg(icon.pixel(x, y), 8, 16, QLatin1Char('0'))
                                .arg(columns[x])
                                .arg(rows[y])
                                .arg(expected, 8, 16, QLatin1Char('0'))));
        }
    }
}

void TestPackagingIcons::iconHasOnlyTheDrawingsColours()
{
    QFETCH(int, size);
    const QImage source = drawing();
    QSet<QRgb> drawn;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x)
            drawn.insert(source.pixel(x, y));
    }
    const QImage icon = loadedIcon(size);
    QCOMPARE(icon.size(), QSize(size, size));
    QSet<QRgb> shown;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            shown.insert(icon.pixel(x, y));
    }
    QVERIFY2(shown.size() > 1, "the icon is blank");
    QVERIFY2((shown - drawn).isEmpty(), "the icon shows a colour the drawing lacks");
}

// Half the drawing cannot repeat pixels, so it keeps the even rows and columns and drops the rest.
void TestPackagingIcons::smallestIconKeepsTheEvenPixels()
{
    const QImage source = drawing();
    const QImage icon = loadedIcon(16);
    QCOMPARE(icon.size(), QSize(16, 16));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            QCOMPARE(icon.pixel(x, y), source.pixel(2 * x, 2 * y));
    }
}

void TestPackagingIcons::iconsAreOpaque()
{
    for (const int size : IconSizes) {
        const QImage icon = loadedIcon(size);
        QCOMPARE(icon.size(), QSize(size, size));
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x)
                QCOMPARE(qAlpha(icon.pixel(x, y)), 255);
        }
    }
}

void TestPackagingIcons::noOtherIconSizeIsInstalled()
{
    const QDir theme(QStringLiteral(KLURVA_ICON_THEME));
    QStringList expected;
    for (const int size : IconSizes)
        expected << QStringLiteral("%1x%1").arg(size);
    QStringList installed = theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    installed.sort();
    expected.sort();
    QCOMPARE(installed, expected);
}

QTEST_APPLESS_MAIN(TestPackagingIcons)
#include "test_packaging_icons.moc"
