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
    QTest::newRow("red: horizontal bar")
            << 1 << 45 << QRect(8, 14, 15, 3) << QList<QPoint>{ { 8, 14 }, { 22, 16 }, { 15, 15 } }
            << QList<QPoint>{ { 15, 13 }, { 15, 17 } };
    QTest::newRow("blue: upright bar")
            << 2 << 45 << QRect(14, 8, 3, 15) << QList<QPoint>{ { 14, 8 }, { 16, 22 }, { 15, 15 } }
            << QList<QPoint>{ { 13, 15 }, { 17, 15 } };
    QTest::newRow("yellow: cross")
            << 3 << 81 << QRect(8, 8, 15, 15)
            << QList<QPoint>{ { 8, 15 }, { 22, 15 }, { 15, 8 }, { 15, 22 }, { 15, 15 } }
            << QList<QPoint>{ { 8, 8 }, { 22, 22 }, { 13, 13 } };
    QTest::newRow("green: ring") << 4 << 48 << QRect(11, 11, 9, 9)
                                 << QList<QPoint>{ { 11, 15 }, { 19, 15 }, { 15, 11 }, { 15, 19 },
                                        { 13, 12 }, { 17, 18 } }
                                 << QList<QPoint>{ { 15, 15 }, { 14, 14 }, { 16, 16 }, { 12, 12 },
                                        { 18, 18 } };
    QTest::newRow("orange: slash rising to the right")
            << 5 << 57 << QRect(9, 9, 13, 13)
            << QList<QPoint>{ { 21, 10 }, { 20, 9 }, { 9, 20 }, { 15, 15 }, { 13, 17 } }
            << QList<QPoint>{ { 9, 9 }, { 21, 21 }, { 15, 12 }, { 21, 9 } };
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
    QCOMPARE(sum / points.size(), QPointF(15, 15)); // the ball's own middle pixel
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
    QTest::addColumn<bool>("grey");
    QTest::newRow("colour balls") << false;
    QTest::newRow("grey balls of switched-off colours") << true;
}

void TestMarks::markedBallsLookAlikeUnderSomeVision()
{
    QFETCH(bool, grey);
    QList<QImage> balls;
    QStringList names;
    for (int c = 1; c <= 5; ++c) {
        balls << ballOnFace(grey ? 0 : c, c);
        names << ColourNames[c];
    }
    const QString close = pairsTooClose(balls, names, ApartPixels, ApartDelta);
    QVERIFY2(close.isEmpty(), qPrintable(close));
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
    const QImage expected = markedBall(colourBall(0), colour);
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
        { &set.whitePeg, whiteKeyPeg() }, { &set.unscoredSpot, unscoredSpot() } };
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
    QCOMPARE(pointer.hotSpot(), QPoint(30, 30));
}

QTEST_MAIN(TestMarks)
#include "test_marks.moc"
