// On a high-density screen the board scales and its pictures stay sharp: at scale 2 a ball is
// the 1x ball with every pixel doubled, at 1.5 no pixel is a blend of two.
#include "../shutdown/x_tools.h"

#include "pictures/pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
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
                    const QString info = run("xwininfo", { "-name", " Klurva av Snurrebo" });
                    const auto number = [&info](const char *label) {
                        const QRegularExpression re(QString("%1:\\s+(-?\\d+)").arg(label));
                        const auto match = re.match(info);
                        return match.hasMatch() ? match.captured(1).toInt() : -1;
                    };
                    client = QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"),
                            number("Width"), number("Height"));
                    return client.width() > 0 && info.contains("IsViewable");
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

} // namespace

class TestScale : public QObject
{
    Q_OBJECT

private slots:
    // A blurred or unscaled board on a high-density screen is unreadable or tiny.
    void atScaleTwoEveryPixelIsDoubled();
    // A fractional scale may not blend colours into the pictures' hard edges.
    void atScaleOneAndAHalfNoPixelIsBlended();
};

void TestScale::atScaleTwoEveryPixelIsDoubled()
{
    ScaledGame game;
    QVERIFY(game.start("2"));
    QCOMPARE(game.client.size(), QSize(1306, 760));
    const QImage ball = colourBall(1);
    QImage shot;
    // The first frames may still be on their way.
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
        shot.save(QDir::temp().filePath("klurva-scale-2.png"));
    QVERIFY2(matches, "the ball at scale 2 is not the 1x ball doubled (see klurva-scale-2.png)");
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

QTEST_MAIN(TestScale)
#include "test_x_scale.moc"
