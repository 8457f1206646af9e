// On a high-density screen the board scales and its pictures stay sharp: at scale 2 a ball is
// the 1x ball with every pixel doubled, at 1.5 no pixel is a blend of two; the frames' lines are
// doubled too, and the ball pointer grows with the balls; the colours' marks with them.
#include "../shutdown/x_tools.h"
#include "x11/x_probe.h"

#include "main_window/frmKlurva.h"
#include "pictures/pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

using namespace x_tools;

namespace {

// The game run at a scale factor; its client area as placed on the screen, in device pixels.
struct ScaledGame
{
    QProcess process;
    QRect client;

    bool start(const QString &scale)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_SCALE_FACTOR", scale);
        process.setProcessEnvironment(env);
        process.start(KLURVA_BINARY, {});
        if (!process.waitForStarted(5000))
            return false;
        return waitUntil(
                [this] {
                    const ServerClient onServer = mainClientOnServer();
                    client = onServer.rect;
                    return client.width() > 0 && onServer.viewable;
                },
                5000);
    }
    ~ScaledGame()
    {
        process.kill();
        process.waitForFinished();
    }
};

QImage screenshot(const QRect &area)
{
    return QGuiApplication::primaryScreen()
            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
}

// The red palette ball's corner in the client area at scale 1.
const QPoint RedBall{ 31, 24 };

// The picture pixels a device pixel at a scale may show: the one under its centre, or, where
// the centre falls on the boundary of two, either of them (which one is the painter's choice).
QList<int> sourcesOf(int device, qreal ratio)
{
    const qreal centre = (device + 0.5) / ratio;
    const int under = int(centre);
    return under == centre && under > 0 ? QList<int>{ under, under - 1 } : QList<int>{ under };
}

bool samePixel(QRgb seen, QRgb expected)
{
    return qAlpha(seen) == qAlpha(expected) && (qAlpha(expected) == 0 || seen == expected);
}

// The first pixel where the pointer's image is not the picture at that scale, described;
// empty if there is none.
QString firstDifference(const QImage &seen, const QImage &picture, qreal ratio)
{
    const int side = qRound(picture.width() * ratio);
    if (seen.size() != QSize(side, side))
        return QString("%1x%2 rather than %3x%3").arg(seen.width()).arg(seen.height()).arg(side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const QRgb s = seen.pixel(x, y);
            bool found = false;
            for (int sy : sourcesOf(y, ratio))
                for (int sx : sourcesOf(x, ratio))
                    found = found || samePixel(s, picture.pixel(sx, sy));
            if (!found)
                return QString("pixel %1,%2 is %3, not the picture's %4")
                        .arg(x)
                        .arg(y)
                        .arg(s, 8, 16)
                        .arg(picture.pixel(sourcesOf(x, ratio)[0], sourcesOf(y, ratio)[0]), 8, 16);
        }
    return {};
}

// Whether the red palette ball on the screen of a game at scale 2 is the picture with every
// opaque pixel doubled, once the first frames have come; if not, the screenshot is saved.
bool showsTheRedBallDoubled(const ScaledGame &game, const QImage &ball, const QString &saveAs)
{
    QImage shot;
    const bool matches = waitUntil(
            [&] {
                shot = screenshot(QRect(game.client.topLeft() + 2 * RedBall, QSize(64, 64)));
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 32; ++x) {
                        const QRgb p = ball.pixel(x, y);
                        if (qAlpha(p) != 255)
                            continue;
                        for (int dy = 0; dy < 2; ++dy)
                            for (int dx = 0; dx < 2; ++dx)
                                if ((shot.pixel(2 * x + dx, 2 * y + dy) & 0xffffff)
                                        != (p & 0xffffff))
                                    return false;
                    }
                return true;
            },
            3000);
    if (!matches)
        shot.save(QDir::temp().filePath(saveAs));
    return matches;
}

// The frame's own drawing at scale 1 on a transparent ground, without the controls in it.
QImage surfaceOf(QWidget *frame)
{
    QImage image(frame->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    frame->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

} // namespace

class TestScale : public QObject
{
    Q_OBJECT

private slots:
    // A blurred or unscaled board on a high-density screen is unreadable or tiny.
    void atScaleTwoEveryPixelIsDoubled();
    // A mark blurred or left at its 1x size would be no sharper than the colour it stands for.
    void atScaleTwoTheMarksAreThe1xMarksDoubled();
    // A fractional scale may not blend colours into the pictures' hard edges.
    void atScaleOneAndAHalfNoPixelIsBlended();
    // Lines a device pixel thin, or smoothed, look faint or blurred beside the doubled board.
    void atScaleTwoTheFramesLinesAreDoubled();
    // A pointer of the 1x size is half as large as the ball it carries, and a smoothed one blurs.
    void pointerIsTheBallAtTheWindowsScale_data();
    void pointerIsTheBallAtTheWindowsScale();
};

void TestScale::atScaleTwoEveryPixelIsDoubled()
{
    ScaledGame game;
    QVERIFY(game.start("2"));
    QCOMPARE(game.client.size(), QSize(1306, 760));
    QVERIFY2(showsTheRedBallDoubled(game, colourBall(1), "klurva-scale-2.png"),
            "the ball at scale 2 is not the 1x ball doubled (see klurva-scale-2.png)");
}

void TestScale::atScaleTwoTheMarksAreThe1xMarksDoubled()
{
    ScaledGame game;
    QVERIFY(game.start("2"));
    QTest::qWait(300);
    QVERIFY(x_probe::pressKeys({ "m" }));
    QVERIFY2(showsTheRedBallDoubled(game, markedBall(colourBall(1), 1), "klurva-marks-2.png"),
            "the marked ball at scale 2 is not the 1x marked ball doubled "
            "(see klurva-marks-2.png)");
}

void TestScale::atScaleOneAndAHalfNoPixelIsBlended()
{
    ScaledGame game;
    QVERIFY(game.start("1.5"));
    QCOMPARE(game.client.size(), QSize(980, 570));
    const QImage ball = colourBall(1);
    QTest::qWait(300);
    // Device pixel d lies over picture pixels floor(d / 1.5) to floor((d + 1) / 1.5 - a bit).
    auto sources = [](int d) { return std::pair<int, int>(int(d / 1.5), int((d + 0.999) / 1.5)); };
    auto mismatches = [&](QPoint corner, QString *first) {
        const QImage shot = screenshot(QRect(game.client.topLeft() + corner, QSize(48, 48)));
        int wrong = 0, checked = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                const auto [x0, x1] = sources(x);
                const auto [y0, y1] = sources(y);
                QSet<QRgb> allowed;
                bool allOpaque = true;
                for (int sy : { y0, y1 })
                    for (int sx : { x0, x1 }) {
                        const QRgb p = ball.pixel(qMin(sx, 31), qMin(sy, 31));
                        allOpaque = allOpaque && qAlpha(p) == 255;
                        allowed.insert(p | 0xff000000);
                    }
                if (!allOpaque)
                    continue; // an edge against the ground: either side may show
                ++checked;
                const QRgb seen = shot.pixel(x, y) | 0xff000000;
                if (!allowed.contains(seen) && wrong++ == 0)
                    *first = QString("pixel %1,%2 is %3").arg(x).arg(y).arg(seen, 0, 16);
            }
        return checked > 900 ? wrong : -1;
    };
    // Where 1.5 x 31 rounds to is Qt's to choose.
    QString first;
    int best = -1;
    for (int left : { 46, 47 }) {
        QString why;
        const int wrong = mismatches(QPoint(left, 36), &why);
        if (wrong >= 0 && (best < 0 || wrong < best)) {
            best = wrong;
            first = why;
        }
    }
    QVERIFY2(best == 0,
            qPrintable(QString("%1 blended or misplaced pixels; %2").arg(best).arg(first)));
}

void TestScale::atScaleTwoTheFramesLinesAreDoubled()
{
    // The same window at scale 1, in this process: what each frame draws, and where.
    frmKlurva single;
    QList<QRect> controls; // what the frames' own pixels do not show through
    for (const QWidget *child : single.findChildren<QWidget *>())
        if (!qobject_cast<const Frame *>(child) && child->isVisibleTo(&single))
            controls.append(QRect(child->mapTo(&single, QPoint(0, 0)), child->size()));
    const QRgb dark = single.palette().color(QPalette::Dark).rgba();
    const QRgb light = single.palette().color(QPalette::Light).rgba();
    struct LinePixel
    {
        QPoint at; // in the client area at scale 1
        QRgb colour;
    };
    QList<LinePixel> lines;
    for (Frame *frame : single.findChildren<Frame *>()) {
        const QImage own = surfaceOf(frame);
        const QPoint corner = frame->mapTo(&single, QPoint(0, 0));
        for (int y = 0; y < own.height(); ++y)
            for (int x = 0; x < own.width(); ++x) {
                const QRgb pixel = own.pixel(x, y);
                const QPoint at = corner + QPoint(x, y);
                if ((pixel == dark || pixel == light)
                        && std::none_of(controls.cbegin(), controls.cend(),
                                [at](const QRect &r) { return r.contains(at); }))
                    lines.append({ at, pixel });
            }
    }
    QVERIFY(lines.size() > 5000);

    ScaledGame game;
    QVERIFY(game.start("2"));
    QString fault;
    const bool doubled = waitUntil(
            [&] {
                const QImage shot = screenshot(game.client);
                for (const LinePixel &line : lines)
                    for (int d = 0; d < 4; ++d) {
                        const QPoint at = 2 * line.at + QPoint(d % 2, d / 2);
                        const QRgb seen = shot.pixel(at) | 0xff000000u;
                        if (seen != line.colour) {
                            fault = QString("device pixel %1,%2 is %3, the line's %4")
                                            .arg(at.x())
                                            .arg(at.y())
                                            .arg(seen, 8, 16)
                                            .arg(line.colour, 8, 16);
                            return false;
                        }
                    }
                return true;
            },
            3000);
    QVERIFY2(doubled, qPrintable(fault));
}

void TestScale::pointerIsTheBallAtTheWindowsScale_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QPoint>("hotSpot");
    QTest::addColumn<bool>("marks");
    QTest::newRow("2") << "2" << QPoint(31, 31) << false;
    QTest::newRow("1.5") << "1.5" << QPoint(23, 23) << false;
    QTest::newRow("2, marks on") << "2" << QPoint(31, 31) << true;
    QTest::newRow("1.5, marks on") << "1.5" << QPoint(23, 23) << true;
}

void TestScale::pointerIsTheBallAtTheWindowsScale()
{
    QFETCH(QString, scale);
    QFETCH(QPoint, hotSpot);
    QFETCH(bool, marks);
    const qreal ratio = scale.toDouble();
    ScaledGame game;
    QVERIFY(game.start(scale));
    const auto onScreen = [&](QPoint client) {
        return game.client.topLeft() + (QPointF(client) * ratio).toPoint();
    };
    QTest::qWait(300);
    if (marks)
        QVERIFY(x_probe::pressKeys({ "m" }));
    clickAt(onScreen(StartButton));
    QTest::qWait(1500); // the scramble runs its course; a press during it picks all the same
    clickAt(onScreen(RedBall + QPoint(16, 16)));
    const QImage ball = marks ? markedBall(colourBall(1), 1) : colourBall(1);
    x_probe::PointerPicture pointer;
    QString fault;
    const bool matches = waitUntil(
            [&] {
                pointer = x_probe::pointerPicture();
                fault = pointer.valid ? firstDifference(pointer.image, ball, ratio)
                                      : QString("no pointer image");
                return fault.isEmpty();
            },
            3000);
    if (!matches)
        pointer.image.save(QDir::temp().filePath("klurva-pointer-" + scale + ".png"));
    QVERIFY2(matches, qPrintable(fault));
    QCOMPARE(pointer.hotSpot, hotSpot);
}

QTEST_MAIN(TestScale)
#include "test_x_scale.moc"
