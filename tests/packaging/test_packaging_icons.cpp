// Loads every installed icon the way a desktop does and checks it against the one description of
// the icon's shapes: the scalable icon names the same shapes in the same colours, and every
// painted size shows them at that size, sharp, and not enlarged from a smaller painting.
#include "icon_geometry.h"
#include "icon_pixels.h"
#include "packaging/icon_shapes.h"
#include "svg_shapes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr std::array<int, 9> IconSizes{ 16, 22, 24, 32, 48, 64, 128, 256, 512 };

// A painted edge may stand up to three quarters of a pixel from where the description puts it
// (snapped onto the pixel grid), and a pixel reaches 0.71 pixels from its centre: a pixel whose
// centre lies farther than this from every edge must show one shape's colour alone.
constexpr double SettledPixels = 1.5;

// How far past a round shape's edge its edges are judged: beyond it lie the shadow's edge and
// some of the ground, but not yet the next ball's.
constexpr double BeyondTheEdge = 1.5 / 32;

QString iconPath(int size)
{
    return QStringLiteral(KLURVA_ICON_THEME "/%1x%1/apps/" KLURVA_APP_ID ".png").arg(size);
}

QString svgPath()
{
    return QStringLiteral(KLURVA_ICON_THEME "/scalable/apps/" KLURVA_APP_ID ".svg");
}

QImage loadedIcon(int size)
{
    const QImage icon(iconPath(size));
    return icon.convertToFormat(QImage::Format_ARGB32);
}

void addSizeRows(int smallest = 0)
{
    QTest::addColumn<int>("size");
    for (const int size : IconSizes) {
        if (size >= smallest)
            QTest::addRow("%dx%d", size, size) << size;
    }
}

} // namespace

class TestPackagingIcons : public QObject
{
    Q_OBJECT

private slots:
    void iconHasItsSize_data() { addSizeRows(); }
    void iconHasItsSize();
    void onlyTheThemesIconsAreInstalled();
    void scalableIconIsAnSvgDocumentWithASquareViewBox();
    void scalableIconDrawsTheShapesInOrder();
    void iconShowsEachShapeAwayFromItsEdges_data() { addSizeRows(); }
    void iconShowsEachShapeAwayFromItsEdges();
    void iconShowsEachShapeAtItsMiddle_data() { addSizeRows(); }
    void iconShowsEachShapeAtItsMiddle();
    void cornersAreTransparentAndNothingButTheGroundReachesThem_data() { addSizeRows(); }
    void cornersAreTransparentAndNothingButTheGroundReachesThem();
    void edgesAreSharp_data() { addSizeRows(48); }
    void edgesAreSharp();
    void ballsEndBetweenPixels_data() { addSizeRows(); }
    void ballsEndBetweenPixels();
    void largeIconIsNoEnlargedSmallerOne_data();
    void largeIconIsNoEnlargedSmallerOne();
};

void TestPackagingIcons::iconHasItsSize()
{
    QFETCH(int, size);
    QVERIFY2(QFile::exists(iconPath(size)), qPrintable(iconPath(size) + " is not installed"));
    const QImage icon = loadedIcon(size);
    QVERIFY2(!icon.isNull(), qPrintable(iconPath(size) + " is no PNG picture"));
    QCOMPARE(icon.size(), QSize(size, size));
}

// A size the theme does not list, or a second file, would be a leftover no desktop asks for.
void TestPackagingIcons::onlyTheThemesIconsAreInstalled()
{
    const QDir theme(QStringLiteral(KLURVA_ICON_THEME));
    QStringList expected{ QStringLiteral("scalable") };
    for (const int size : IconSizes)
        expected << QStringLiteral("%1x%1").arg(size);
    QStringList installed = theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    installed.sort();
    expected.sort();
    QCOMPARE(installed, expected);
    for (const QString &folder : expected) {
        const QString apps = theme.filePath(folder + QStringLiteral("/apps"));
        const QString file = QStringLiteral(KLURVA_APP_ID)
                + (folder == QLatin1String("scalable") ? ".svg" : ".png");
        QCOMPARE(QDir(apps).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{ file });
    }
}

void TestPackagingIcons::scalableIconIsAnSvgDocumentWithASquareViewBox()
{
    const SvgDocument svg = readSvg(svgPath());
    QVERIFY2(svg.error.isEmpty(), qPrintable(svg.error));
    QCOMPARE(svg.root.name, QStringLiteral("svg"));
    QCOMPARE(svg.root.namespaceUri, QStringLiteral("http://www.w3.org/2000/svg"));
    const double side = viewBoxSide(svg.root);
    QVERIFY2(side > 0, qPrintable("the viewBox is \"" + svg.root.text("viewBox") + '"'));
    // A desktop that asks the icon's own size gets the whole square at one unit per pixel.
    QCOMPARE(svg.root.number("width"), side);
    QCOMPARE(svg.root.number("height"), side);
}

void TestPackagingIcons::scalableIconDrawsTheShapesInOrder()
{
    const SvgDocument svg = readSvg(svgPath());
    QVERIFY2(svg.error.isEmpty(), qPrintable(svg.error));
    const double side = viewBoxSide(svg.root);
    QVERIFY(side > 0);
    const auto shapes = iconShapes();
    QCOMPARE(svg.shapes.size(), shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const QString mismatch = svgMismatch(svg.shapes[i], shapes[i], side);
        QVERIFY2(mismatch.isEmpty(),
                qPrintable(QStringLiteral("element %1 <%2> is %3")
                                   .arg(i)
                                   .arg(svg.shapes[i].name, mismatch)));
    }
}

// Each size is painted from the shapes at that size: wherever no edge comes near a pixel, it
// shows the topmost shape's colour exactly. An icon enlarged from a smaller one, or shapes
// misplaced by a pixel, show a blend or the wrong colour there.
void TestPackagingIcons::iconShowsEachShapeAwayFromItsEdges()
{
    QFETCH(int, size);
    const QImage icon = loadedIcon(size);
    QCOMPARE(icon.size(), QSize(size, size));
    std::vector<int> settled(iconShapes().size() + 1);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Seen seen = seenAt(pixelCentre(x, y, size));
            if (seen.clearance * size < SettledPixels)
                continue;
            ++settled[seen.shape.value_or(iconShapes().size())];
            const QRgb expected = colourOf(seen.shape);
            const QRgb shown = icon.pixel(x, y);
            const bool same = qAlpha(expected) == 0 ? qAlpha(shown) == 0 : shown == expected;
            if (!same)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, not shape %4's %5")
                                         .arg(x)
                                         .arg(y)
                                         .arg(hex(shown))
                                         .arg(seen.shape ? int(*seen.shape) : -1)
                                         .arg(hex(expected))));
        }
    }
    // Every shape wide enough to hold a pixel clear of its edges has been looked at; below 32
    // pixels only the ground and the balls are, and the next test sees to the thin shapes.
    for (std::size_t i = 0; i < iconShapes().size(); ++i) {
        if (shapeMiddles()[i].clearance * size >= SettledPixels + 1)
            QVERIFY2(settled[i] > 0,
                    qPrintable(QStringLiteral("shape %1 was not looked at").arg(i)));
    }
}

// A thin shape (the glint) has no pixel clear of its edges at small sizes, yet must still show:
// the pixel at its middle leans to its colour rather than to what lies beneath it.
void TestPackagingIcons::iconShowsEachShapeAtItsMiddle()
{
    QFETCH(int, size);

    const QImage icon = loadedIcon(size);
    QCOMPARE(icon.size(), QSize(size, size));
    const auto shapes = iconShapes();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const QPointF middle = shapeMiddles()[i].point;
        const QRgb beneath = colourOf(seenAt(middle, i).shape);
        const int x = std::min(int(middle.x() * size), size - 1);
        const int y = std::min(int(middle.y() * size), size - 1);
        const QRgb shown = icon.pixel(x, y);
        QVERIFY2(colourDistance(shown, shapes[i].colour) < colourDistance(shown, beneath),
                qPrintable(QStringLiteral("shape %1 (%2) does not show at (%3, %4): it is %5 "
                                          "over %6")
                                   .arg(i)
                                   .arg(hex(shapes[i].colour))
                                   .arg(x)
                                   .arg(y)
                                   .arg(hex(shown), hex(beneath))));
    }
}

// The rounded ground is what a desktop shows the icon by; a shadow reaching past it would show
// as a grey smudge on whatever lies behind the icon. Where the ground's edge passes, a pixel is
// the ground's colour alone, unless another shape comes within reach of it.
void TestPackagingIcons::cornersAreTransparentAndNothingButTheGroundReachesThem()
{
    QFETCH(int, size);
    const QImage icon = loadedIcon(size);
    QCOMPARE(icon.size(), QSize(size, size));
    const int last = size - 1;
    // The rounded edge only grazes the corner pixel at 16; antialiasing leaves a trace of 1/255.
    for (const QPoint corner :
            { QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last) })
        QVERIFY2(qAlpha(icon.pixel(corner)) <= 1, qPrintable(hex(icon.pixel(corner))));
    const QRgb ground = iconShapes().front().colour;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            const QRgb faded = qRgba(qRed(ground), qGreen(ground), qBlue(ground), qAlpha(pixel));
            if (qAlpha(pixel) != 255 && colourDistance(pixel, faded) > 6
                    && distanceToShapesAbove(pixelCentre(x, y, size), 0) * size >= SettledPixels)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) at the edge is %3, not the ground")
                                         .arg(x)
                                         .arg(y)
                                         .arg(hex(pixel))));
        }
    }
}

// From the middle of each round shape away from the light, through its edge and the shadow's,
// each edge passes from one flat colour to the next within a pixel or two; smoothing a smaller
// icon up would spread it over several. Below 48 pixels the edges of ball, shadow and ground lie
// a pixel apart and their blends touch: there the test that judges every pixel clear of an edge
// is what finds a blur. The line stops short of the next ball, whose glint hugs its edge.
void TestPackagingIcons::edgesAreSharp()
{
    QFETCH(int, size);
    const QImage icon = loadedIcon(size);
    QCOMPARE(icon.size(), QSize(size, size));
    for (const IconShape &shape : iconShapes()) {
        const auto *circle = std::get_if<IconCircle>(&shape.geometry);
        if (!circle)
            continue;
        const QPoint middle(std::min(int(circle->cx * size), size - 1),
                std::min(int(circle->cy * size), size - 1));
        for (const bool rightwards : { true, false }) {
            const int blend = longestBlend(
                    icon, middle, rightwards, int((circle->radius + BeyondTheEdge) * size) + 1);
            QVERIFY2(blend <= 2,
                    qPrintable(QStringLiteral("%1 from (%2, %3) blurs over %4 pixels")
                                       .arg(rightwards ? "rightwards" : "downwards")
                                       .arg(middle.x())
                                       .arg(middle.y())
                                       .arg(blend)));
        }
    }
}

// Each ball's edges are moved onto the pixel grid, so that through its middle the ball ends
// between two pixels instead of in a half-tone pixel. A circle's edge bends away from a pixel
// row, so that at a few pixels across it may end up to a seventh of a pixel short.
void TestPackagingIcons::ballsEndBetweenPixels()
{
    QFETCH(int, size);
    const QImage icon = loadedIcon(size);
    QCOMPARE(icon.size(), QSize(size, size));
    const auto shapes = iconShapes();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const auto *circle = std::get_if<IconCircle>(&shapes[i].geometry);
        const QPointF centre(circle ? circle->cx : 0, circle ? circle->cy : 0);
        // A shadow's middle lies under its ball; only what shows there has its edge seen.
        if (!circle || seenAt(centre).shape != i)
            continue;
        const QPoint middle(int(centre.x() * size), int(centre.y() * size));
        for (const bool rightwards : { true, false }) {
            const QPointF past = centre
                    + (circle->radius + 0.5 / size) * (rightwards ? QPointF(1, 0) : QPointF(0, 1));
            const QRgb beyond = colourOf(seenAt(past).shape);
            const double edge = edgeAlong(icon, middle, rightwards, shapes[i].colour, beyond);
            QVERIFY2(edge > 0, qPrintable(QStringLiteral("shape %1 is missing").arg(i)));
            QVERIFY2(std::abs(edge - std::round(edge)) <= 0.15,
                    qPrintable(QStringLiteral("shape %1 ends %2 pixels %3 of (%4, %5)")
                                       .arg(i)
                                       .arg(edge)
                                       .arg(rightwards ? "right" : "below")
                                       .arg(middle.x())
                                       .arg(middle.y())));
        }
    }
}

void TestPackagingIcons::largeIconIsNoEnlargedSmallerOne_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("smaller");
    for (const int size : IconSizes) {
        for (const int smaller : IconSizes) {
            if (size >= 64 && smaller < size)
                QTest::addRow("%d from %d", size, smaller) << size << smaller;
        }
    }
}

// An enlargement repeats each pixel of the smaller icon, edges and all, so it matches its
// source pixel for pixel; a painting at the larger size draws every edge anew, one pixel wide.
void TestPackagingIcons::largeIconIsNoEnlargedSmallerOne()
{
    QFETCH(int, size);
    QFETCH(int, smaller);
    const QImage icon = loadedIcon(size);
    const QImage enlarged =
            loadedIcon(smaller).scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QCOMPARE(icon.size(), QSize(size, size));
    QCOMPARE(enlarged.size(), QSize(size, size));
    int differing = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            differing += colourDistance(icon.pixel(x, y), enlarged.pixel(x, y)) > 8 ? 1 : 0;
    }
    // Every ball's outline alone is longer than the icon is wide.
    QVERIFY2(differing > size,
            qPrintable(QStringLiteral("only %1 pixels differ from the %2 px icon enlarged")
                               .arg(differing)
                               .arg(smaller)));
}

QTEST_APPLESS_MAIN(TestPackagingIcons)
#include "test_packaging_icons.moc"
