// Checks every picture pixel by pixel against its drawn design: sizes, colour counts, where
// each shape lies, and how the key pegs line up with the spot they replace.
#include "pictures/pictures.h"

#include <QList>
#include <QMap>
#include <QPointF>
#include <QRect>
#include <QTest>

#include <utility>

namespace {

using Histogram = QMap<QRgb, int>;

constexpr QRgb Transparent = qRgba(0, 0, 0, 0);
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb BallShadow = qRgb(132, 130, 132);
constexpr QRgb HoleDark = qRgb(112, 112, 112);
constexpr QRgb HoleRim = qRgb(248, 248, 248);
constexpr QRgb SpotShade = qRgb(165, 162, 165);
constexpr QRgb PegShadow = qRgb(165, 162, 165);
constexpr QRgb PegDarkGrey = qRgb(66, 65, 66);
constexpr QRgb IconGround = qRgb(236, 233, 216);
constexpr QRgb IconShadow = qRgb(160, 160, 160);

struct Ball
{
    const char *name;
    int colour;
    QRgb base;
    QRgb light;
    QRgb highlight;
};

const Ball Balls[] = {
    { "red ball", 1, qRgb(255, 0, 0), qRgb(255, 130, 132), qRgb(255, 195, 198) },
    { "blue ball", 2, qRgb(0, 0, 255), qRgb(132, 130, 255), qRgb(198, 195, 255) },
    { "yellow ball", 3, qRgb(206, 203, 0), qRgb(239, 235, 0), qRgb(255, 255, 198) },
    { "green ball", 4, qRgb(0, 195, 0), qRgb(0, 227, 0), qRgb(140, 255, 140) },
    { "orange ball", 5, qRgb(255, 130, 0), qRgb(255, 195, 132), qRgb(255, 227, 198) },
    { "grey ball", 0, qRgb(198, 195, 198), qRgb(231, 227, 231), qRgb(255, 255, 255) },
};

struct Picture
{
    QString name;
    QImage image;
    int size;
    Histogram counts;
};

QList<Picture> allPictures()
{
    QList<Picture> pictures;
    for (const Ball &ball : Balls) {
        pictures.append({ ball.name, colourBall(ball.colour), 32,
                { { Transparent, 390 }, { Black, 72 }, { ball.base, 300 }, { ball.light, 157 },
                        { ball.highlight, 24 }, { BallShadow, 81 } } });
    }
    pictures.append({ "empty hole", emptyHole(), 32,
            { { Transparent, 804 }, { HoleDark, 177 }, { HoleRim, 43 } } });
    pictures.append({ "unscored spot", unscoredSpot(), 24,
            { { Transparent, 530 }, { Black, 32 }, { SpotShade, 7 }, { White, 7 } } });
    pictures.append({ "unscored spot on a dark face", unscoredSpotOnDarkFace(), 24,
            { { Transparent, 530 }, { Black, 16 }, { SpotShade, 23 }, { White, 7 } } });
    pictures.append({ "no hit", noHitPicture(), 24,
            { { Transparent, 562 }, { SpotShade, 7 }, { White, 7 } } });
    pictures.append({ "black key peg", blackKeyPeg(), 24,
            { { Transparent, 431 }, { Black, 112 }, { White, 8 }, { PegShadow, 25 } } });
    pictures.append({ "white key peg", whiteKeyPeg(), 24,
            { { Transparent, 431 }, { White, 109 }, { PegDarkGrey, 11 }, { PegShadow, 25 } } });
    pictures.append({ "window icon", windowIconPicture(), 32,
            { { IconGround, 444 }, { Black, 448 }, { White, 32 }, { IconShadow, 100 } } });
    pictures.append({ "no icon", noIconPicture(), 32, { { Transparent, 1024 } } });
    return pictures;
}

Histogram histogramOf(const QImage &image)
{
    Histogram counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    return counts;
}

// One colour a line, so that a failed comparison shows which colour is off and by how much.
QString describe(const Histogram &counts)
{
    QString text;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        text += QStringLiteral("#%1: %2\n").arg(it.key(), 8, 16, QLatin1Char('0')).arg(it.value());
    }
    return text;
}

QList<QPoint> pixelsOf(const QImage &image, const QList<QRgb> &colours, const QRect &region)
{
    QList<QPoint> points;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            if (colours.contains(image.pixel(x, y)))
                points.append({ x, y });
        }
    }
    return points;
}

QPointF meanOf(const QList<QPoint> &points)
{
    QPointF sum;
    for (const QPoint point : points)
        sum += point;
    return sum / points.size();
}

// An edge of a bounding box that the design leaves open.
constexpr int Open = -1;

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void wrongSizeOrFormat_data();
    void wrongSizeOrFormat();
    void partlyTransparentPixels_data();
    void partlyTransparentPixels();
    void strayOrMissingPixelsOfAColour_data();
    void strayOrMissingPixelsOfAColour();
    void shapeOutOfPlace_data();
    void shapeOutOfPlace();
    void pegLeavesPartOfTheDotUncovered_data();
    void pegLeavesPartOfTheDotUncovered();
    void pegAndDotOffCentre_data();
    void pegAndDotOffCentre();
    void drawingChangesBetweenCalls_data();
    void drawingChangesBetweenCalls();
    void darkFaceSpotDiffersBeyondItsDotsRim();
};

void TestPictures::wrongSizeOrFormat_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("size");
    for (const Picture &picture : allPictures())
        QTest::newRow(qPrintable(picture.name)) << picture.image << picture.size;
}

// The board lays pictures out on a fixed grid, and a picture in another format would be
// converted, and might be blended, on every paint.
void TestPictures::wrongSizeOrFormat()
{
    QFETCH(QImage, image);
    QFETCH(int, size);
    QCOMPARE(image.size(), QSize(size, size));
    QCOMPARE(image.format(), QImage::Format_ARGB32);
}

void TestPictures::partlyTransparentPixels_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<bool>("opaque");
    for (const Picture &picture : allPictures())
        QTest::newRow(qPrintable(picture.name)) << picture.image << (picture.name == "window icon");
}

// A half-transparent pixel blurs the hard pixel-art edge against the board, and a
// transparent pixel in the window icon shows through as garbage in some window managers.
void TestPictures::partlyTransparentPixels()
{
    QFETCH(QImage, image);
    QFETCH(bool, opaque);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            const QByteArray where = QByteArray::number(x) + ", " + QByteArray::number(y);
            QVERIFY2(alpha == 255 || (alpha == 0 && !opaque), where.constData());
        }
    }
}

void TestPictures::strayOrMissingPixelsOfAColour_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<Histogram>("counts");
    for (const Picture &picture : allPictures())
        QTest::newRow(qPrintable(picture.name)) << picture.image << picture.counts;
}

// Any pixel in the wrong colour, missing, or one too many changes the picture's count of some
// colour; a colour the design does not list shows up as a line of its own.
void TestPictures::strayOrMissingPixelsOfAColour()
{
    QFETCH(QImage, image);
    QFETCH(Histogram, counts);
    QCOMPARE(describe(histogramOf(image)), describe(counts));
}

void TestPictures::shapeOutOfPlace_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QList<QRgb>>("colours");
    QTest::addColumn<QRect>("region");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");

    const QRect ballArea(0, 0, 32, 32);
    for (const Ball &ball : Balls) {
        const QImage image = colourBall(ball.colour);
        QTest::addRow("%s outline", ball.name)
                << image << QList<QRgb>{ Black } << ballArea << 2 << 28 << 2 << 28;
        QTest::addRow("%s shadow", ball.name)
                << image << QList<QRgb>{ BallShadow } << ballArea << Open << 30 << Open << 31;
    }

    const QImage hole = emptyHole();
    QTest::newRow("hole dark") << hole << QList<QRgb>{ HoleDark } << ballArea << 7 << 21 << 8 << 22;
    QTest::newRow("hole rim") << hole << QList<QRgb>{ HoleRim } << ballArea << Open << Open << 13
                              << 25;

    const QRect spotArea(0, 0, 24, 24);
    QTest::newRow("unscored dot") << unscoredSpot() << QList<QRgb>{ Black } << spotArea << 9 << 14
                                  << 7 << 12;
    // The two arcs of the dimple, each pinned to its own corner of the spot.
    for (const auto &[name, spot] :
            { std::pair{ "unscored", unscoredSpot() }, std::pair{ "no hit", noHitPicture() } }) {
        QTest::addRow("%s shaded arc", name)
                << spot << QList<QRgb>{ SpotShade } << spotArea << 8 << 12 << 6 << 10;
        QTest::addRow("%s lit arc", name)
                << spot << QList<QRgb>{ White } << spotArea << 11 << 15 << 9 << 13;
    }
    QTest::newRow("dark-face dot middle")
            << unscoredSpotOnDarkFace() << QList<QRgb>{ Black } << spotArea << 10 << 13 << 8 << 11;
    const QImage black = blackKeyPeg();
    const QImage white = whiteKeyPeg();
    QTest::newRow("black peg disc")
            << black << QList<QRgb>{ Black, White } << spotArea << 6 << 17 << 4 << 15;
    QTest::newRow("white peg disc")
            << white << QList<QRgb>{ White, PegDarkGrey } << spotArea << 6 << 17 << 4 << 15;
    // The speck that tells a white peg from an empty white disc sits in the middle, apart
    // from the glint on the upper-left edge.
    QTest::newRow("white peg speck")
            << white << QList<QRgb>{ PegDarkGrey } << QRect(10, 8, 4, 4) << 11 << 12 << 9 << 10;
    QTest::newRow("black peg shadow")
            << black << QList<QRgb>{ PegShadow } << spotArea << Open << 18 << Open << 17;
    QTest::newRow("white peg shadow")
            << white << QList<QRgb>{ PegShadow } << spotArea << Open << 18 << Open << 17;

    const QImage icon = windowIconPicture();
    const QList<QRgb> iconBall{ Black, White };
    QTest::newRow("icon upper left ball")
            << icon << iconBall << QRect(0, 0, 16, 16) << 1 << 12 << 1 << 12;
    QTest::newRow("icon upper right ball")
            << icon << iconBall << QRect(16, 0, 16, 16) << 18 << 29 << 1 << 12;
    QTest::newRow("icon lower left ball")
            << icon << iconBall << QRect(0, 16, 16, 16) << 1 << 12 << 18 << 29;
    QTest::newRow("icon lower right ball")
            << icon << iconBall << QRect(16, 16, 16, 16) << 18 << 29 << 18 << 29;
}

// The right number of pixels in the wrong place still draws a lopsided or clipped shape; the
// bounding box of each shape pins it down to the pixel.
void TestPictures::shapeOutOfPlace()
{
    QFETCH(QImage, image);
    QFETCH(QList<QRgb>, colours);
    QFETCH(QRect, region);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, top);
    QFETCH(int, bottom);

    const QList<QPoint> points = pixelsOf(image, colours, region);
    QVERIFY(!points.isEmpty());
    QRect box(points.first(), points.first());
    for (const QPoint point : points)
        box |= QRect(point, point);

    if (left != Open)
        QCOMPARE(box.left(), left);
    if (right != Open)
        QCOMPARE(box.right(), right);
    if (top != Open)
        QCOMPARE(box.top(), top);
    if (bottom != Open)
        QCOMPARE(box.bottom(), bottom);
}

void TestPictures::pegLeavesPartOfTheDotUncovered_data()
{
    QTest::addColumn<QImage>("peg");
    QTest::addColumn<QList<QRgb>>("disc");
    QTest::newRow("black peg") << blackKeyPeg() << QList<QRgb>{ Black, White };
    QTest::newRow("white peg") << whiteKeyPeg() << QList<QRgb>{ White, PegDarkGrey };
}

// A scored peg replaces the dot in the same spot; any dot pixel outside the peg would make the
// peg look shifted against the dots still waiting beside it.
void TestPictures::pegLeavesPartOfTheDotUncovered()
{
    QFETCH(QImage, peg);
    QFETCH(QList<QRgb>, disc);
    const QImage spot = unscoredSpot();
    const QList<QPoint> dot = pixelsOf(spot, { Black }, spot.rect());
    QVERIFY(!dot.isEmpty());
    for (const QPoint point : dot) {
        const QByteArray where =
                QByteArray::number(point.x()) + ", " + QByteArray::number(point.y());
        QVERIFY2(disc.contains(peg.pixel(point)), where.constData());
    }
}

void TestPictures::pegAndDotOffCentre_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QList<QRgb>>("disc");
    QTest::newRow("unscored dot") << unscoredSpot() << QList<QRgb>{ Black };
    QTest::newRow("black peg") << blackKeyPeg() << QList<QRgb>{ Black, White };
    QTest::newRow("white peg") << whiteKeyPeg() << QList<QRgb>{ White, PegDarkGrey };
}

// Covering the dot is not enough: a peg grown lopsidedly around it would still sit off centre
// in its spot.
void TestPictures::pegAndDotOffCentre()
{
    QFETCH(QImage, image);
    QFETCH(QList<QRgb>, disc);
    QCOMPARE(meanOf(pixelsOf(image, disc, image.rect())), QPointF(11.5, 9.5));
}

void TestPictures::drawingChangesBetweenCalls_data()
{
    QTest::addColumn<QImage>("first");
    QTest::addColumn<QImage>("second");
    const QList<Picture> first = allPictures();
    const QList<Picture> second = allPictures();
    for (qsizetype i = 0; i < first.size(); ++i)
        QTest::newRow(qPrintable(first[i].name)) << first[i].image << second[i].image;
}

// The board draws pictures afresh whenever it repaints; anything left to chance or to shared
// state would make them flicker.
void TestPictures::drawingChangesBetweenCalls()
{
    QFETCH(QImage, first);
    QFETCH(QImage, second);
    QCOMPARE(first, second);
}

// On a dark face the spot changes only where its dot would vanish: any other change would move
// the dimple a peg replaces, or make the spot look scored.
void TestPictures::darkFaceSpotDiffersBeyondItsDotsRim()
{
    const QImage light = unscoredSpot();
    const QImage dark = unscoredSpotOnDarkFace();
    const auto isDot = [&light](int x, int y) {
        return x >= 0 && y >= 0 && x < 24 && y < 24 && light.pixel(x, y) == Black;
    };
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool rim = isDot(x, y)
                    && !(isDot(x - 1, y) && isDot(x + 1, y) && isDot(x, y - 1) && isDot(x, y + 1));
            const QByteArray where = QByteArray::number(x) + ", " + QByteArray::number(y);
            QVERIFY2(dark.pixel(x, y) == (rim ? SpotShade : light.pixel(x, y)), where.constData());
        }
}

QTEST_APPLESS_MAIN(TestPictures)
#include "test_pictures.moc"
