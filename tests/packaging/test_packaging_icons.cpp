// Loads every installed icon the way a desktop does and checks it against the one description of
// the icon's shapes: the scalable icon names the same shapes in the same colours, and every
// painted size shows them at that size, sharp, and not enlarged from a smaller painting.
#include "packaging/icon_shapes.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointF>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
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

// Signed distances in the unit square from a point to a shape's edge, negative inside.

double rectDistance(const IconRect &rect, QPointF p)
{
    const double r = rect.cornerRadius;
    const double qx = std::abs(p.x() - (rect.x + rect.width / 2)) - rect.width / 2 + r;
    const double qy = std::abs(p.y() - (rect.y + rect.height / 2)) - rect.height / 2 + r;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

double circleDistance(const IconCircle &circle, QPointF p)
{
    return std::hypot(p.x() - circle.cx, p.y() - circle.cy) - circle.radius;
}

QPointF pointOnArc(const IconArc &arc, double angle)
{
    const double radians = angle * std::numbers::pi / 180;
    return { arc.cx + arc.radius * std::cos(radians), arc.cy - arc.radius * std::sin(radians) };
}

double arcDistance(const IconArc &arc, QPointF p)
{
    const double dx = p.x() - arc.cx;
    const double dy = p.y() - arc.cy;
    const double start = arc.sweep >= 0 ? arc.startAngle : arc.startAngle + arc.sweep;
    const double angle = std::atan2(-dy, dx) * 180 / std::numbers::pi;
    const double along = std::fmod(angle - start + 720, 360);
    if (along <= std::abs(arc.sweep))
        return std::abs(std::hypot(dx, dy) - arc.radius) - arc.width / 2;
    const QPointF first = pointOnArc(arc, arc.startAngle) - p;
    const QPointF last = pointOnArc(arc, arc.startAngle + arc.sweep) - p;
    return std::min(std::hypot(first.x(), first.y()), std::hypot(last.x(), last.y()))
            - arc.width / 2;
}

double signedDistance(const IconGeometry &geometry, QPointF p)
{
    if (const auto *rect = std::get_if<IconRect>(&geometry))
        return rectDistance(*rect, p);
    if (const auto *circle = std::get_if<IconCircle>(&geometry))
        return circleDistance(*circle, p);
    return arcDistance(std::get<IconArc>(geometry), p);
}

// What the description shows at a point: the topmost shape there (none outside them all), and
// how far the point lies from the nearest edge that can show there, the topmost shape's own or
// one of a shape above it. Shapes in `below` and higher are left out.
struct Seen
{
    std::optional<std::size_t> shape;
    double clearance;
};

Seen seenAt(QPointF p, std::size_t below = iconShapes().size())
{
    const auto shapes = iconShapes();
    Seen seen{ std::nullopt, std::numeric_limits<double>::infinity() };
    for (std::size_t i = below; i-- > 0;) {
        const double distance = signedDistance(shapes[i].geometry, p);
        seen.clearance = std::min(seen.clearance, std::abs(distance));
        if (distance < 0) {
            seen.shape = i;
            break;
        }
    }
    return seen;
}

// How near a point comes to the nearest of the shapes drawn after the given one.
double distanceToShapesAbove(QPointF p, std::size_t shape)
{
    const auto shapes = iconShapes();
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = shape + 1; i < shapes.size(); ++i)
        nearest = std::min(nearest, std::abs(signedDistance(shapes[i].geometry, p)));
    return nearest;
}

QRgb colourOf(std::optional<std::size_t> shape)
{
    return shape ? iconShapes()[*shape].colour : qRgba(0, 0, 0, 0);
}

QPointF pixelCentre(int x, int y, int size)
{
    return { (x + 0.5) / size, (y + 0.5) / size };
}

// For each shape, the point where it shows farthest from any edge: the place to look for it.
struct Middle
{
    QPointF point;
    double clearance = -1;
};

std::vector<Middle> shapeMiddles()
{
    constexpr int Samples = 512;
    std::vector<Middle> middles(iconShapes().size());
    for (int y = 0; y < Samples; ++y) {
        for (int x = 0; x < Samples; ++x) {
            const QPointF p = pixelCentre(x, y, Samples);
            const Seen seen = seenAt(p);
            if (seen.shape && seen.clearance > middles[*seen.shape].clearance)
                middles[*seen.shape] = { p, seen.clearance };
        }
    }
    return middles;
}

const std::vector<Middle> &middles()
{
    static const std::vector<Middle> found = shapeMiddles();
    return found;
}

int colourDistance(QRgb a, QRgb b)
{
    const QRgb pa = qPremultiply(a);
    const QRgb pb = qPremultiply(b);
    return std::abs(qRed(pa) - qRed(pb)) + std::abs(qGreen(pa) - qGreen(pb))
            + std::abs(qBlue(pa) - qBlue(pb)) + std::abs(qAlpha(pa) - qAlpha(pb));
}

// A pixel in one of the description's colours, or fully transparent, rather than a blend of two; an
// edge that only grazes a pixel, covering a twentieth of it or less, leaves it flat.
bool isFlat(QRgb pixel)
{
    if (qAlpha(pixel) == 0)
        return true;
    const auto shapes = iconShapes();
    return std::any_of(shapes.begin(), shapes.end(),
            [pixel](const IconShape &shape) { return colourDistance(pixel, shape.colour) <= 12; });
}

QString hex(QRgb colour)
{
    return QStringLiteral("#%1").arg(colour, 8, 16, QLatin1Char('0'));
}

// The longest run of blended pixels among the given number of pixels from one rightwards, or
// downwards.
int longestBlend(const QImage &icon, QPoint from, bool rightwards, int length)
{
    int longest = 0;
    int run = 0;
    const QPoint step = rightwards ? QPoint(1, 0) : QPoint(0, 1);
    for (QPoint p = from; icon.rect().contains(p) && length-- > 0; p += step) {
        const QRgb pixel = icon.pixel(p);
        run = isFlat(pixel) ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

// How many pixels from the left (or top) of `from` a shape's colour gives way to the colour
// beyond it, rightwards (or downwards): the pixel where it ends adds the shape's share of it.
// Negative if the line does not start in the shape's colour.
double edgeAlong(const QImage &icon, QPoint from, bool rightwards, QRgb colour, QRgb beyond)
{
    const QPoint step = rightwards ? QPoint(1, 0) : QPoint(0, 1);
    QPoint p = from;
    int whole = 0;
    for (; icon.rect().contains(p) && colourDistance(icon.pixel(p), colour) <= 12; p += step)
        ++whole;
    if (whole == 0 || !icon.rect().contains(p))
        return -1;
    const double share =
            1.0 - double(colourDistance(icon.pixel(p), colour)) / colourDistance(colour, beyond);
    return whole + std::clamp(share, 0.0, 1.0);
}

struct SvgElement
{
    QString name;
    QString namespaceUri;
    QXmlStreamAttributes attributes;

    double number(const char *attribute) const
    {
        bool ok = false;
        const double value = attributes.value(QLatin1String(attribute)).toDouble(&ok);
        return ok ? value : std::numeric_limits<double>::quiet_NaN();
    }
    QString text(const char *attribute) const
    {
        return attributes.value(QLatin1String(attribute)).toString();
    }
};

struct SvgDocument
{
    QString error;
    SvgElement root;
    std::vector<SvgElement> shapes;
};

SvgDocument readSvg()
{
    SvgDocument document;
    QFile file(svgPath());
    if (!file.open(QIODevice::ReadOnly)) {
        document.error = svgPath() + " cannot be read";
        return document;
    }
    QXmlStreamReader xml(&file);
    bool inRoot = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const SvgElement element{ xml.name().toString(), xml.namespaceUri().toString(),
            xml.attributes() };
        if (inRoot)
            document.shapes.push_back(element);
        else
            document.root = element;
        inRoot = true;
    }
    if (xml.hasError())
        document.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return document;
}

// The side of the square viewBox "0 0 N N", or 0 if it is anything else.
double viewBoxSide(const SvgElement &root)
{
    const QStringList parts = root.text("viewBox").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 4 || parts[0] != QLatin1String("0") || parts[1] != QLatin1String("0")
            || parts[2] != parts[3])
        return 0;
    return parts[2].toDouble();
}

bool near(double svgValue, double unitValue, double side)
{
    return std::abs(svgValue - unitValue * side) < 1e-6 * side;
}

// Whether an SVG element draws the shape: the same kind, place, size and colour.
QString svgMismatch(const SvgElement &element, const IconShape &shape, double side)
{
    const QString colour = QColor(shape.colour).name();
    if (const auto *rect = std::get_if<IconRect>(&shape.geometry)) {
        const bool same = element.name == QLatin1String("rect")
                && near(element.number("x"), rect->x, side)
                && near(element.number("y"), rect->y, side)
                && near(element.number("width"), rect->width, side)
                && near(element.number("height"), rect->height, side)
                && near(element.number("rx"), rect->cornerRadius, side)
                && (element.text("ry").isEmpty()
                        || near(element.number("ry"), rect->cornerRadius, side))
                && element.text("fill") == colour;
        return same ? QString() : QStringLiteral("not the rectangle in ") + colour;
    }
    if (const auto *circle = std::get_if<IconCircle>(&shape.geometry)) {
        const bool same = element.name == QLatin1String("circle")
                && near(element.number("cx"), circle->cx, side)
                && near(element.number("cy"), circle->cy, side)
                && near(element.number("r"), circle->radius, side)
                && element.text("fill") == colour;
        return same ? QString() : QStringLiteral("not the circle in ") + colour;
    }
    const IconArc &arc = std::get<IconArc>(shape.geometry);
    // "M x y A rx ry rotation large-arc sweep x y": a round-capped stroke along the arc.
    static const QRegularExpression path(
            QStringLiteral("^M ([-\\d.e]+) ([-\\d.e]+) A ([\\d.e]+) ([\\d.e]+) 0 ([01]) ([01]) "
                           "([-\\d.e]+) ([-\\d.e]+)$"));
    const QRegularExpressionMatch match = path.match(element.text("d"));
    if (element.name != QLatin1String("path") || !match.hasMatch())
        return QStringLiteral("not an arc path: ") + element.text("d");
    const auto value = [&match](int i) { return match.captured(i).toDouble(); };
    const QPointF start = pointOnArc(arc, arc.startAngle);
    const QPointF end = pointOnArc(arc, arc.startAngle + arc.sweep);
    const bool same = near(value(1), start.x(), side) && near(value(2), start.y(), side)
            && near(value(3), arc.radius, side) && near(value(4), arc.radius, side)
            && value(5) == (std::abs(arc.sweep) > 180 ? 1 : 0)
            // SVG's sweep flag 1 turns clockwise on the screen.
            && value(6) == (arc.sweep > 0 ? 0 : 1) && near(value(7), end.x(), side)
            && near(value(8), end.y(), side) && element.text("fill") == QLatin1String("none")
            && element.text("stroke") == colour
            && near(element.number("stroke-width"), arc.width, side)
            && element.text("stroke-linecap") == QLatin1String("round");
    return same ? QString() : QStringLiteral("not the arc in ") + colour;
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
    const SvgDocument svg = readSvg();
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
    const SvgDocument svg = readSvg();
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
        if (middles()[i].clearance * size >= SettledPixels + 1)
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
        const QPointF middle = middles()[i].point;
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
