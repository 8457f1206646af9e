// Checks the colours' marks pixel by pixel: each shape where it belongs, dark, centred, clear
// of the highlight; five balls that every dichromacy and greyscale can tell apart once marked;
// an image that shows its picture unchanged with the marks off, and the 1x mark doubled at
// scale 2, on the board and on the pointer.
#include "controls/picture_box.h"
#include "controls/picture_pointer.h"
#include "pictures/picture_set.h"
#include "pictures/pictures.h"
#include "support/colour_vision.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QTest>

#include <algorithm>

using namespace colour_vision;

namespace {

constexpr QRgb Face = qRgb(239, 239, 239); // the frame's face, under the palette
const QRect BallArea(0, 0, 32, 32);

// The pixels of a mark picture that it draws.
QList<QPoint> markPixels(const QImage &mark)
{
    QList<QPoint> points;
    for (int y = 0; y < mark.height(); ++y)
        for (int x = 0; x < mark.width(); ++x)
            if (qAlpha(mark.pixel(x, y)) != 0)
                points.append({ x, y });
    return points;
}

QRect boundsOf(const QList<QPoint> &points)
{
    QRect box;
    for (const QPoint point : points)
        box |= QRect(point, QSize(1, 1));
    return box;
}

// The pixels where two pictures of one size differ.
QList<QPoint> changedPixels(const QImage &before, const QImage &after)
{
    QList<QPoint> points;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                points.append({ x, y });
    return points;
}

// Every pixel as four, the way a 1x picture shows at scale 2.
QImage doubled(const QImage &picture)
{
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage image(source.size() * 2, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, source.pixel(x / 2, y / 2));
    return image;
}

// What an image control paints, at a scale, on a transparent ground.
QImage painted(PictureBox &image, qreal ratio)
{
    QImage target(image.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(ratio);
    target.fill(Qt::transparent);
    image.render(&target, QPoint(), QRegion(), QWidget::DrawChildren);
    target.setDevicePixelRatio(1);
    return target.convertToFormat(QImage::Format_ARGB32);
}

// The first pixel where two images differ, described; empty if none does.
QString firstDifference(const QImage &seen, const QImage &expected)
{
    const QImage a = seen.convertToFormat(QImage::Format_ARGB32);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32);
    if (a.size() != b.size())
        return QStringLiteral("%1x%2 rather than %3x%4")
                .arg(a.width())
                .arg(a.height())
                .arg(b.width())
                .arg(b.height());
    const QList<QPoint> points = changedPixels(a, b);
    if (points.isEmpty())
        return {};
    const QPoint p = points.first();
    return QStringLiteral("%1 pixels differ, first (%2,%3): #%4 rather than #%5")
            .arg(points.size())
            .arg(p.x())
            .arg(p.y())
            .arg(a.pixel(p), 8, 16, QChar('0'))
            .arg(b.pixel(p), 8, 16, QChar('0'));
}

// The pixels of a mark, moved so that its bounds start at (0, 0), after one of the eight ways
// to turn or mirror a square (turn: 0 to 3 quarter turns; mirror: across the upright first).
QList<QPoint> normalisedShape(const QList<QPoint> &points, int turns, bool mirror)
{
    QList<QPoint> moved;
    for (QPoint p : points) {
        if (mirror)
            p = { -p.x(), p.y() };
        for (int t = 0; t < turns; ++t)
            p = { -p.y(), p.x() };
        moved.append(p);
    }
    const QPoint corner = boundsOf(moved).topLeft();
    for (QPoint &p : moved)
        p -= corner;
    std::sort(moved.begin(), moved.end(),
            [](QPoint a, QPoint b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); });
    return moved;
}

// The transparent pixels that no path of transparent pixels joins to the picture's border:
// the holes a shape encloses.
int enclosedClearPixels(const QImage &picture)
{
    const int w = picture.width(), h = picture.height();
    QList<bool> reached(w * h, false);
    QList<QPoint> todo;
    const auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h || reached[y * w + x]
                || qAlpha(picture.pixel(x, y)) != 0)
            return;
        reached[y * w + x] = true;
        todo.append({ x, y });
    };
    for (int i = 0; i < w; ++i) {
        visit(i, 0);
        visit(i, h - 1);
    }
    for (int i = 0; i < h; ++i) {
        visit(0, i);
        visit(w - 1, i);
    }
    while (!todo.isEmpty()) {
        const QPoint p = todo.takeLast();
        visit(p.x() - 1, p.y());
        visit(p.x() + 1, p.y());
        visit(p.x(), p.y() - 1);
        visit(p.x(), p.y() + 1);
    }
    int enclosed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            enclosed += qAlpha(picture.pixel(x, y)) == 0 && !reached[y * w + x];
    return enclosed;
}

// The contrast ratio of two opaque colours, as the accessibility guidelines define it.
double contrast(QRgb a, QRgb b)
{
    const auto luminanceOf = [](QRgb c) {
        return luminance({ toLinear(qRed(c)), toLinear(qGreen(c)), toLinear(qBlue(c)) });
    };
    const double la = luminanceOf(a), lb = luminanceOf(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The opaque pixels of a picture with a transparent pixel beside them: its outer edge.
QList<QPoint> edgePixels(const QImage &picture)
{
    const auto clear = [&](int x, int y) {
        return x < 0 || y < 0 || x >= picture.width() || y >= picture.height()
                || qAlpha(picture.pixel(x, y)) == 0;
    };
    QList<QPoint> points;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (!clear(x, y)
                    && (clear(x - 1, y) || clear(x + 1, y) || clear(x, y - 1) || clear(x, y + 1)))
                points.append({ x, y });
    return points;
}

const char *const ColourNames[] = { "grey", "red", "blue", "yellow", "green", "orange" };

void addMarkRows()
{
    QTest::addColumn<int>("colour");
    for (int c = 1; c <= 5; ++c)
        QTest::addRow("%s", ColourNames[c]) << c;
}

// The ball as the palette shows it, with or without the mark of colour mark.
QImage ballOnFace(int ball, int mark)
{
    return onGround(mark ? markedBall(colourBall(ball), mark) : colourBall(ball), Face);
}

} // namespace

class TestMarks : public QObject
{
    Q_OBJECT

private slots:
    // A mark of the wrong shape, or two alike, would send the player to the wrong colour.
    void markHasTheWrongShape_data();
    void markHasTheWrongShape();
    void twoMarksLookAlike();
    // A mark that is another turned or mirrored is told from it by its angle alone.
    void markIsAnotherTurnedOrMirrored();
    // A light or partly transparent mark would vanish on the lighter balls.
    void markTooLightToStandOut_data() { addMarkRows(); }
    void markTooLightToStandOut();
    void markOffCentre_data() { addMarkRows(); }
    void markOffCentre();
    // A mark on the highlight would merge with it and lose its outline.
    void markRunsIntoTheHighlight_data() { addMarkRows(); }
    void markRunsIntoTheHighlight();
    // Drawn over the outline, the shadow or the ground, the mark would change the ball's shape.
    void markSpillsOffTheBall_data();
    void markSpillsOffTheBall();
    // The measure itself: without marks, two colours are one to a deuteranope.
    void unmarkedRedAndOrangeLookAlikeUnderDeuteranopia();
    // With the marks, every pair of balls is told apart whatever the player's colour vision.
    void markedBallsLookAlikeUnderSomeVision_data();
    void markedBallsLookAlikeUnderSomeVision();
    // A switched-off colour's ball must not differ from its ball switched on by colour alone.
    void offLooksLikeOnUnderSomeVision_data() { addMarkRows(); }
    void offLooksLikeOnUnderSomeVision();
    // With the marks on the white peg keeps its edge on a light board, and an unscored spot
    // differs from a black peg by its shape.
    void whitePegFaintOnTheBoard();
    void unscoredSpotIsABlackPegMadeSmaller_data();
    void unscoredSpotIsABlackPegMadeSmaller();
    void pegsUnchangedWhileMarksAreOn();
    // With the marks off, nothing may change: every picture as it was drawn.
    void imageShowsAMarkWhileMarksAreOff_data() { addMarkRows(); }
    void imageShowsAMarkWhileMarksAreOff();
    void imageShowsTheWrongMarkWhileMarksAreOn_data() { addMarkRows(); }
    void imageShowsTheWrongMarkWhileMarksAreOn();
    void pictureStandingForNoColourGainsAMark();
    // At scale 2 a mark must be as crisp as the ball: its 1x pixels doubled, nothing blended.
    void markAtScaleTwoIsNotThe1xMarkDoubled_data() { addMarkRows(); }
    void markAtScaleTwoIsNotThe1xMarkDoubled();
    void pointerAtScaleTwoIsNotThe1xMarkedBallDoubled_data() { addMarkRows(); }
    void pointerAtScaleTwoIsNotThe1xMarkedBallDoubled();
};

void TestMarks::markHasTheWrongShape_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QList<QPoint>>("on");
    QTest::addColumn<QList<QPoint>>("off");
    QTest::newRow("red: bar") << 1 << 51 << QRect(7, 14, 17, 3)
                              << QList<QPoint>{ { 7, 14 }, { 23, 16 }, { 15, 15 } }
                              << QList<QPoint>{ { 15, 13 }, { 15, 17 } };
    QTest::newRow("blue: ring") << 2 << 52 << QRect(11, 11, 10, 10)
                                << QList<QPoint>{ { 11, 15 }, { 20, 16 }, { 15, 11 }, { 16, 20 },
                                       { 13, 12 }, { 18, 19 } }
                                << QList<QPoint>{ { 15, 15 }, { 16, 16 }, { 13, 15 }, { 15, 13 },
                                       { 12, 12 }, { 19, 19 } };
    QTest::newRow("yellow: triangle pointing up")
            << 3 << 85 << QRect(9, 9, 13, 13)
            << QList<QPoint>{ { 15, 9 }, { 9, 21 }, { 21, 21 }, { 15, 15 }, { 12, 15 } }
            << QList<QPoint>{ { 14, 9 }, { 16, 10 }, { 9, 20 }, { 21, 20 }, { 11, 15 } };
    QTest::newRow("green: cross") << 4 << 69 << QRect(9, 9, 13, 13)
                                  << QList<QPoint>{ { 9, 15 }, { 21, 15 }, { 15, 9 }, { 15, 21 },
                                         { 15, 15 } }
                                  << QList<QPoint>{ { 9, 9 }, { 21, 21 }, { 13, 13 }, { 8, 15 } };
    QTest::newRow("orange: dot") << 5 << 45 << QRect(12, 12, 7, 7)
                                 << QList<QPoint>{ { 15, 15 }, { 12, 15 }, { 18, 15 }, { 15, 12 },
                                        { 13, 13 } }
                                 << QList<QPoint>{ { 12, 12 }, { 18, 18 }, { 11, 15 } };
}

void TestMarks::markHasTheWrongShape()
{
    QFETCH(int, colour);
    QFETCH(int, pixels);
    QFETCH(QRect, bounds);
    QFETCH(QList<QPoint>, on);
    QFETCH(QList<QPoint>, off);
    const QImage mark = colourMark(colour);
    QCOMPARE(mark.size(), QSize(32, 32));
    const QList<QPoint> points = markPixels(mark);
    QCOMPARE(points.size(), pixels);
    QVERIFY(points.size() >= 40); // large enough to read at a glance at 1x
    QCOMPARE(boundsOf(points), bounds);
    for (const QPoint point : on)
        QVERIFY2(points.contains(point),
                qPrintable(QStringLiteral("(%1,%2) left out").arg(point.x()).arg(point.y())));
    for (const QPoint point : off)
        QVERIFY2(!points.contains(point),
                qPrintable(QStringLiteral("(%1,%2) drawn").arg(point.x()).arg(point.y())));
}

void TestMarks::twoMarksLookAlike()
{
    for (int a = 1; a <= 5; ++a)
        for (int b = a + 1; b <= 5; ++b) {
            const int apart = int(changedPixels(colourMark(a), colourMark(b)).size());
            QVERIFY2(apart >= ApartPixels,
                    qPrintable(QStringLiteral("marks %1 and %2 differ in %3 pixels")
                                       .arg(a)
                                       .arg(b)
                                       .arg(apart)));
        }
    QVERIFY(markPixels(colourMark(0)).isEmpty());
    QVERIFY(markPixels(colourMark(6)).isEmpty());
}

void TestMarks::markIsAnotherTurnedOrMirrored()
{
    for (int a = 1; a <= 5; ++a)
        for (int b = a + 1; b <= 5; ++b) {
            const QList<QPoint> other = normalisedShape(markPixels(colourMark(b)), 0, false);
            for (int turns = 0; turns < 4; ++turns)
                for (const bool mirror : { false, true })
                    QVERIFY2(normalisedShape(markPixels(colourMark(a)), turns, mirror) != other,
                            qPrintable(QStringLiteral("mark %1 is mark %2 turned %3 times%4")
                                               .arg(b)
                                               .arg(a)
                                               .arg(turns)
                                               .arg(mirror ? ", mirrored" : "")));
        }
}

void TestMarks::markTooLightToStandOut()
{
    QFETCH(int, colour);
    const QImage mark = colourMark(colour);
    for (const QPoint point : markPixels(mark)) {
        const QRgb pixel = mark.pixel(point);
        QCOMPARE(qAlpha(pixel), 255);
        QVERIFY2(seenAs(pixel, Vision::Greyscale).L <= 5,
                qPrintable(QStringLiteral("(%1,%2) is #%3")
                                   .arg(point.x())
                                   .arg(point.y())
                                   .arg(pixel, 8, 16, QChar('0'))));
    }
}

void TestMarks::markOffCentre()
{
    QFETCH(int, colour);
    const QList<QPoint> points = markPixels(colourMark(colour));
    QPointF sum;
    for (const QPoint point : points)
        sum += point;
    // On the ball's own middle column; a mark of even width has no middle pixel and sits half
    // a pixel right of it, away from the highlight. (A triangle's weight lies low, so only its
    // bounds are centred upright.)
    const QPointF middle = sum / points.size();
    QVERIFY2(middle.x() == 15 || middle.x() == 15.5,
            qPrintable(QStringLiteral("(%1,%2)").arg(middle.x()).arg(middle.y())));
    if (colour != 3)
        QCOMPARE(middle.y(), middle.x());
    QCOMPARE(boundsOf(points).center(), QPoint(15, 15));
}

void TestMarks::markRunsIntoTheHighlight()
{
    QFETCH(int, colour);
    const QImage ball = colourBall(colour);
    const QImage marked = markedBall(ball, colour);
    const QRgb highlight = ball.pixel(9, 9);
    QList<QPoint> highlightPixels;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (ball.pixel(x, y) == highlight)
                highlightPixels.append({ x, y });
    QCOMPARE(highlightPixels.size(), 24);
    for (const QPoint h : highlightPixels)
        QCOMPARE(marked.pixel(h), highlight);
    // At least one pixel of the ball between the mark and the highlight, diagonals included.
    for (const QPoint m : changedPixels(ball, marked))
        for (const QPoint h : highlightPixels)
            QVERIFY2(qAbs(m.x() - h.x()) > 1 || qAbs(m.y() - h.y()) > 1,
                    qPrintable(QStringLiteral("mark pixel (%1,%2) touches the highlight at "
                                              "(%3,%4)")
                                       .arg(m.x())
                                       .arg(m.y())
                                       .arg(h.x())
                                       .arg(h.y())));
}

void TestMarks::markSpillsOffTheBall_data()
{
    QTest::addColumn<int>("ball");
    QTest::addColumn<int>("colour");
    for (int c = 1; c <= 5; ++c)
        QTest::addRow("%s on its ball", ColourNames[c]) << c << c;
    // A switched-off colour's grey ball carries that colour's mark.
    for (int c = 1; c <= 5; ++c)
        QTest::addRow("%s on the grey ball", ColourNames[c]) << 0 << c;
}

void TestMarks::markSpillsOffTheBall()
{
    QFETCH(int, ball);
    QFETCH(int, colour);
    const QImage plain = colourBall(ball);
    const QImage marked = markedBall(plain, colour);
    const QImage mark = colourMark(colour);
    const QRgb base = plain.pixel(26, 15), light = plain.pixel(15, 10);
    const QList<QPoint> changed = changedPixels(plain, marked);
    QVERIFY(!changed.isEmpty());
    for (const QPoint point : changed) {
        QVERIFY(plain.pixel(point) == base || plain.pixel(point) == light);
        QCOMPARE(marked.pixel(point), mark.pixel(point));
    }
    // Where the ball already has the mark's colour, the mark changes no pixel.
    QCOMPARE(changed.size(), markPixels(mark).size());
}

void TestMarks::unmarkedRedAndOrangeLookAlikeUnderDeuteranopia()
{
    const int apart =
            pixelsApart(ballOnFace(1, 0), ballOnFace(5, 0), Vision::Deuteranopia, ApartDelta);
    QVERIFY2(apart < ApartPixels, qPrintable(QString::number(apart)));
    // So the measure as a whole fails on the unmarked balls.
    QVERIFY(!pairsTooClose({ ballOnFace(1, 0), ballOnFace(2, 0), ballOnFace(3, 0), ballOnFace(4, 0),
                                   ballOnFace(5, 0) },
            { "red", "blue", "yellow", "green", "orange" }, ApartPixels, ApartDelta)
                     .isEmpty());
}

void TestMarks::markedBallsLookAlikeUnderSomeVision_data()
{
    QTest::addColumn<QList<QImage>>("balls");
    QList<QImage> coloured, oneBall, struck;
    for (int c = 1; c <= 5; ++c) {
        coloured << ballOnFace(c, c);
        oneBall << ballOnFace(0, c);
        struck << onGround(struckMarkedBall(colourBall(0), c), Face);
    }
    QTest::newRow("colour balls") << coloured;
    // The marks alone, on one ball: told apart by their kinds with no help from the colours.
    QTest::newRow("the marks on one grey ball") << oneBall;
    QTest::newRow("grey balls of switched-off colours") << struck;
}

void TestMarks::markedBallsLookAlikeUnderSomeVision()
{
    QFETCH(QList<QImage>, balls);
    const QStringList names{ "red", "blue", "yellow", "green", "orange" };
    const QString close = pairsTooClose(balls, names, ApartPixels, ApartDelta);
    QVERIFY2(close.isEmpty(), qPrintable(close));
}

void TestMarks::offLooksLikeOnUnderSomeVision()
{
    QFETCH(int, colour);
    const QImage on = ballOnFace(colour, colour);
    const QImage off = onGround(struckMarkedBall(colourBall(0), colour), Face);
    for (const Vision vision : EveryVision) {
        const int apart = pixelsApart(on, off, vision, ApartDelta);
        QVERIFY2(apart >= ApartPixels,
                qPrintable(QStringLiteral("%1 pixels under %2").arg(apart).arg(nameOf(vision))));
    }
    // Without the stroke, the grey ball of yellow is its ball to a player who sees no colour.
    if (colour == 3)
        QVERIFY(pixelsApart(on, ballOnFace(0, colour), Vision::Greyscale, ApartDelta)
                < ApartPixels);
}

void TestMarks::whitePegFaintOnTheBoard()
{
    // The fault the outline mends: the plain peg's body barely stands off the board.
    QVERIFY(contrast(whiteKeyPeg().pixel(11, 12), Face) < 1.2);
    const QImage peg = outlinedWhiteKeyPeg();
    const QList<QPoint> edge = edgePixels(peg);
    QVERIFY(edge.size() >= 24);
    const QRgb shadow = peg.pixel(17, 15);
    for (const QPoint p : edge) {
        // The shadow spills out beyond the lower right of the peg's own edge, which it shows
        // off; it is no part of the peg.
        if (peg.pixel(p) == shadow)
            continue;
        const double ratio = contrast(peg.pixel(p), Face);
        QVERIFY2(ratio >= 3,
                qPrintable(QStringLiteral("(%1,%2) at %3:1").arg(p.x()).arg(p.y()).arg(ratio)));
    }
    // Outlined, not redrawn: inside the outline the peg is as it was.
    const QImage plain = whiteKeyPeg();
    for (const QPoint p : changedPixels(plain, peg))
        QCOMPARE(peg.pixel(p), qRgb(0, 0, 0));
    QCOMPARE(peg.pixel(11, 12), plain.pixel(11, 12));
}

void TestMarks::unscoredSpotIsABlackPegMadeSmaller_data()
{
    QTest::addColumn<QImage>("spot");
    QTest::addColumn<QImage>("hollow");
    QTest::newRow("light face") << unscoredSpot() << hollowUnscoredSpot();
    QTest::newRow("dark face") << unscoredSpotOnDarkFace() << hollowUnscoredSpotOnDarkFace();
}

void TestMarks::unscoredSpotIsABlackPegMadeSmaller()
{
    QFETCH(QImage, spot);
    QFETCH(QImage, hollow);
    // A black peg is solid, and so is the plain spot: they differ by size alone.
    QCOMPARE(enclosedClearPixels(blackKeyPeg()), 0);
    QCOMPARE(enclosedClearPixels(spot), 0);
    // The hollow spot is a ring round a hole the board shows through.
    QCOMPARE(enclosedClearPixels(hollow), 12);
    for (const QPoint p : changedPixels(spot, hollow))
        QCOMPARE(qAlpha(hollow.pixel(p)), 0);
    QCOMPARE(qAlpha(hollow.pixel(11, 9)), 0);
}

void TestMarks::pegsUnchangedWhileMarksAreOn()
{
    const PictureSet &set = pictureSet();
    const std::pair<const QPixmap *, QImage> pictures[] = {
        { &set.whitePeg, outlinedWhiteKeyPeg() }, { &set.unscoredSpot, hollowUnscoredSpot() }
    };
    for (const auto &[picture, marked] : pictures) {
        PictureBox image(nullptr);
        image.setPicture(*picture);
        image.setMarksShown(true);
        QString difference = firstDifference(painted(image, 1), marked);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        image.setMarksShown(false);
        difference = firstDifference(painted(image, 1), picture->toImage());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
}

void TestMarks::imageShowsAMarkWhileMarksAreOff()
{
    QFETCH(int, colour);
    PictureBox image(nullptr);
    image.setPicture(pictureSet().balls[colour]);
    image.setMark(colour);
    QString difference = firstDifference(painted(image, 1), colourBall(colour));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    image.setMarksShown(true);
    image.setMarksShown(false);
    difference = firstDifference(painted(image, 1), colourBall(colour));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(image.shownPicture().cacheKey(), image.picture().cacheKey());
}

void TestMarks::imageShowsTheWrongMarkWhileMarksAreOn()
{
    QFETCH(int, colour);
    PictureBox image(nullptr);
    image.setPicture(pictureSet().balls[0]); // a switched-off colour's grey ball
    image.setMark(colour);
    image.setMarksShown(true);
    const QImage expected = struckMarkedBall(colourBall(0), colour);
    QString difference = firstDifference(painted(image, 1), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    difference = firstDifference(image.shownPicture().toImage(), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // A copy carries the colour the picture stands for.
    PictureBox hole(nullptr);
    hole.setMarksShown(true);
    hole.copyPictureOf(image);
    difference = firstDifference(painted(hole, 1), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestMarks::pictureStandingForNoColourGainsAMark()
{
    const PictureSet &set = pictureSet();
    const std::pair<const QPixmap *, QImage> pictures[] = { { &set.balls[0], colourBall(0) },
        { &set.emptyHole, emptyHole() }, { &set.blackPeg, blackKeyPeg() },
        { &set.noHit, noHitPicture() } };
    for (const auto &[picture, drawn] : pictures) {
        PictureBox image(nullptr);
        image.setPicture(*picture);
        image.setMarksShown(true);
        const QString difference = firstDifference(painted(image, 1), drawn);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
}

void TestMarks::markAtScaleTwoIsNotThe1xMarkDoubled()
{
    QFETCH(int, colour);
    PictureBox image(nullptr);
    image.setPicture(pictureSet().balls[colour]);
    image.setMark(colour);
    image.setMarksShown(true);
    const QString difference =
            firstDifference(painted(image, 2), doubled(markedBall(colourBall(colour), colour)));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestMarks::pointerAtScaleTwoIsNotThe1xMarkedBallDoubled()
{
    QFETCH(int, colour);
    const QCursor pointer =
            picturePointer(withMark(pictureSet().balls[colour], colour), { 15, 15 }, 2);
    QImage seen = pointer.pixmap().toImage();
    seen.setDevicePixelRatio(1);
    const QString difference =
            firstDifference(seen, doubled(markedBall(colourBall(colour), colour)));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(pointer.hotSpot(), QPoint(31, 31)); // the middle of the ball's middle pixel
}

QTEST_MAIN(TestMarks)
#include "test_marks.moc"
