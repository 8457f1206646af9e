// The ball pointer at the player's pointer size: as large as a ball with no size set or the
// usual 24, larger by size / 24 for a larger one, the screen's scale on top, every device pixel
// one of the ball's own (no blur), and held by the middle of the ball. Run once at scale 1 and
// once at scale 2 (QT_SCALE_FACTOR).
#include "palette_helpers.h"

#include "pictures/pictures.h"

#include <QSettings>
#include <QTest>

#include <cmath>

using namespace palette_test;

namespace {

// The ball at f device pixels to each of its pixels, each device pixel taken from the ball
// pixel under its centre.
QImage scaledBall(const QImage &ball, double f)
{
    const int side = int(std::lround(ball.width() * f));
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, ball.pixel(int((x + 0.5) / f), int((y + 0.5) / f)));
    return image;
}

int screenScale()
{
    return qEnvironmentVariableIntValue("QT_SCALE_FACTOR") > 0
            ? qEnvironmentVariableIntValue("QT_SCALE_FACTOR")
            : 1;
}

// Sets the player's pointer size where the desktop keeps it: on X the XCURSOR_SIZE that X's
// cursors take; on Windows the size of its pointers at the usual density, where 32 is X's 24.
// Empty: no size set.
void setPlayersPointerSize(const QByteArray &size)
{
#ifdef Q_OS_WIN
    QSettings cursors(
            QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\Cursors"), QSettings::NativeFormat);
    bool isNumber = false;
    const int value = size.toInt(&isNumber);
    if (isNumber && value > 0)
        cursors.setValue(QStringLiteral("CursorBaseSize"), value * 32 / 24);
    else
        cursors.remove(QStringLiteral("CursorBaseSize"));
    cursors.sync();
#else
    if (size.isEmpty())
        qunsetenv("XCURSOR_SIZE");
    else
        qputenv("XCURSOR_SIZE", size);
#endif
}

} // namespace

class TestPointerSize : public QObject
{
    Q_OBJECT

private slots:
    void pointerFollowsThePlayersSize_data();
    void pointerFollowsThePlayersSize();
    void pointerMadeAgainAtTheSizeOfTheNextPick();
    void cleanup() { setPlayersPointerSize({}); }
};

void TestPointerSize::pointerFollowsThePlayersSize_data()
{
    QTest::addColumn<QByteArray>("size"); // on X's scale; empty: unset
    QTest::addColumn<int>("side"); // at scale 1
    QTest::addColumn<bool>("marks");
    QTest::newRow("no size") << QByteArray() << 32 << false;
    QTest::newRow("24, the usual") << QByteArray("24") << 32 << false;
    QTest::newRow("48") << QByteArray("48") << 64 << false;
    QTest::newRow("72") << QByteArray("72") << 96 << false;
    QTest::newRow("36, half as large again") << QByteArray("36") << 48 << false;
    QTest::newRow("48, marks on") << QByteArray("48") << 64 << true;
    // What X's cursor library would not take as a size is no size (on Windows: none set).
    QTest::newRow("not a number") << QByteArray("large") << 32 << false;
}

void TestPointerSize::pointerFollowsThePlayersSize()
{
    QFETCH(QByteArray, size);
    QFETCH(int, side);
    QFETCH(bool, marks);
    setPlayersPointerSize(size);
    Board board;
    QCOMPARE(board.form->devicePixelRatioF(), qreal(screenScale()));
    startGame(board, { 1, 2, 3, 5 });
    if (marks)
        board.key(Qt::Key_M);
    board.pick(4);
    const QCursor pointer = board.form->cursor();
    const QImage seen = pointer.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const int expected = side * screenScale();
    QCOMPARE(seen.size(), QSize(expected, expected));
    const double f = double(expected) / 32;
    const QImage ball = marks ? markedBall(colourBall(4), 4) : colourBall(4);
    QImage plain = seen;
    plain.setDevicePixelRatio(1);
    QCOMPARE(plain, scaledBall(ball, f));
    // The device pixel at the middle of the ball's middle pixel (15, 15).
    const int middle = int(std::floor(15.5 * f));
    QCOMPARE(pointer.hotSpot(), QPoint(middle, middle));
    QCOMPARE(int((middle + 0.5) / f), 15);
}

void TestPointerSize::pointerMadeAgainAtTheSizeOfTheNextPick()
{
    setPlayersPointerSize({});
    Board board;
    startGame(board, { 1, 2, 3, 5 });
    board.pick(1);
    QCOMPARE(board.form->cursor().pixmap().width(), 32 * screenScale());
    setPlayersPointerSize("48");
    board.pick(2);
    QCOMPARE(board.form->cursor().pixmap().width(), 64 * screenScale());
}

QTEST_MAIN(TestPointerSize)
#include "test_pointer_size.moc"
