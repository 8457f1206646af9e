// Every frame's caption sits on its top border line, whatever the style, so the line passes
// above every control laid out inside the frame; and the border stays sharp at every scale.
#include "controls/frame_border.h"
#include "support/form_driver.h"

#include <QApplication>
#include <QGroupBox>
#include <QMap>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <memory>

using namespace form_driver;

namespace {

std::vector<Frame *> framesOf(const frmKlurva *form)
{
    std::vector<Frame *> frames(std::begin(form->Frame1), std::end(form->Frame1));
    frames.push_back(form->Frame2);
    frames.push_back(form->Frame3);
    return frames;
}

QRect placeInWindow(const QWidget *widget)
{
    return { widget->mapTo(widget->window(), QPoint(0, 0)), widget->size() };
}

// Whether at least three quarters of the row's pixels from `from` to `to` share one colour
// other than the face's; that colour, if so.
bool lineRow(const QImage &image, int y, int from, int to, QRgb face, QRgb *colour)
{
    QMap<QRgb, int> counts;
    for (int x = from; x <= to; ++x)
        ++counts[image.pixel(x, y)];
    counts.remove(face);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (4 * it.value() >= 3 * (to - from + 1)) {
            *colour = it.key();
            return true;
        }
    return false;
}

// The rows of a frame's top border line as the window shows it: from the frame's top down, the
// first rows whose right half is drawn in one colour (a caption stands at the left), each in
// another colour than the row above it; rows of one colour on end are a filled face.
struct TopLine
{
    int first = -1, last = -1;
    QRgb colour = 0; // of its first row
};

TopLine topLineOf(const QImage &window, const QRect &frame, QRgb face)
{
    TopLine line;
    QRgb above = face;
    for (int y = frame.top(); y <= frame.bottom(); ++y) {
        QRgb colour = face;
        const bool inLine = lineRow(window, y, frame.center().x(), frame.right() - 4, face, &colour)
                && colour != above;
        above = colour;
        if (!inLine) {
            if (line.first >= 0)
                break;
            continue;
        }
        if (line.first < 0) {
            line.first = y;
            line.colour = colour;
        }
        line.last = y;
    }
    return line;
}

// The columns where the caption interrupts the top line: from the left edge rightwards, the
// first stretch of the line's first row not in the line's colour.
std::pair<int, int> captionGap(const QImage &window, const QRect &frame, const TopLine &line)
{
    int x = frame.left() + 4; // past the left edge and its corner
    while (x < frame.center().x() && window.pixel(x, line.first) != line.colour)
        ++x;
    while (x < frame.center().x() && window.pixel(x, line.first) == line.colour)
        ++x;
    const int gapStart = x;
    while (x < frame.right() && window.pixel(x, line.first) != line.colour)
        ++x;
    return { gapStart, x };
}

// The rows the caption's text covers: in the gap's columns, the first rows from the frame's top
// with anything on the face, up to the first row with nothing (controls lie further down).
std::pair<int, int> captionRows(
        const QImage &window, const QRect &frame, std::pair<int, int> gap, QRgb face)
{
    int top = -1, bottom = -1;
    for (int y = frame.top(); y <= frame.bottom(); ++y) {
        bool drawn = false;
        for (int x = gap.first; x < gap.second && !drawn; ++x)
            drawn = window.pixel(x, y) != face;
        if (!drawn && top >= 0)
            break;
        if (drawn && top < 0)
            top = y;
        if (drawn)
            bottom = y;
    }
    return { top, bottom };
}

QByteArray describe(const QWidget *widget, const QString &what)
{
    return (widget->objectName() + ": " + what).toUtf8();
}

// The frame's own drawing alone, at a scale, on a transparent ground: no controls, no face.
QImage surfaceOf(QWidget *widget, qreal ratio = 1)
{
    const QSize size(qCeil(widget->width() * ratio), qCeil(widget->height() * ratio));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    image.setDevicePixelRatio(1);
    return image;
}

// Where the caption's text may stand, in device pixels at that scale.
QRect captionArea(const Frame *frame, qreal ratio)
{
    const QRect caption = framePlaces(frame->fontMetrics(), frame->title()).caption;
    return QRect(QPoint(qFloor(caption.left() * ratio), 0),
            QPoint(qCeil((caption.right() + 1) * ratio), qCeil((caption.bottom() + 1) * ratio)));
}

// The first pixel outside the caption's area where the condition holds, as "x,y".
template <typename Condition>
QString firstPixelWhere(const QImage &image, const QRect &caption, Condition condition)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!caption.contains(x, y) && condition(QPoint(x, y)))
                return QStringLiteral("%1,%2").arg(x).arg(y);
    return {};
}

// The lengths of the runs of one colour along a line of pixels, with each run's colour.
QList<std::pair<QRgb, int>> runsAlong(const QImage &image, QPoint from, QPoint step)
{
    QList<std::pair<QRgb, int>> runs;
    for (QPoint at = from; image.rect().contains(at); at += step) {
        const QRgb pixel = image.pixel(at);
        if (!runs.isEmpty() && runs.last().first == pixel)
            ++runs.last().second;
        else
            runs.append({ pixel, 1 });
    }
    return runs;
}

// What is wrong with a cut straight across the frame, edge to edge: it must cross the line on
// either side as a dark run and then a light one, each `width` pixels, with nothing between.
QString crossingFault(QList<std::pair<QRgb, int>> runs, QRgb dark, QRgb light, int width)
{
    // Above the top line lies the caption's strip, and a fractional scale may leave a last
    // column or row only partly inside the frame.
    if (!runs.isEmpty() && runs.first().first == 0)
        runs.removeFirst();
    if (!runs.isEmpty() && runs.last().first == 0)
        runs.removeLast();
    const QList<std::pair<QRgb, int>> expected = { { dark, width }, { light, width }, { 0, -1 },
        { dark, width }, { light, width } };
    QString fault;
    if (runs.size() != expected.size())
        fault = QStringLiteral("%1 runs rather than 5").arg(runs.size());
    for (qsizetype i = 0; fault.isEmpty() && i < runs.size(); ++i)
        if (runs[i].first != expected[i].first
                || (expected[i].second >= 0 && runs[i].second != expected[i].second))
            fault = QStringLiteral("run %1 is %2 pixels of %3")
                            .arg(i)
                            .arg(runs[i].second)
                            .arg(runs[i].first, 8, 16, QLatin1Char('0'));
    return fault;
}

} // namespace

class TestFrames : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    // A style that puts the caption above the line draws the line through the pegs, "Start",
    // the palette balls and the captions of the rows laid out for a line under the caption.
    void topLineRunsAboveEveryControlInside_data();
    void topLineRunsAboveEveryControlInside();
    // The window was laid out for the classic look, which the Windows style draws: there a
    // frame must look exactly like that style's own group box, in the window's font or another.
    void underWindowsAFrameIsTheStylesOwnGroupBox_data();
    void underWindowsAFrameIsTheStylesOwnGroupBox();
    // A line thinner than a device pixel, or blended into the face, blurs at a fractional
    // scale; at scale 2 the border is the 1x border with every pixel doubled.
    void borderIsSharpAtEveryScale_data();
    void borderIsSharpAtEveryScale();
};

void TestFrames::cleanup()
{
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

void TestFrames::topLineRunsAboveEveryControlInside_data()
{
    QTest::addColumn<QString>("styleName");
    // Every style installed, but at least the default and the classic one.
    QStringList styles = QStyleFactory::keys();
    for (const QString &needed : { QStringLiteral("Fusion"), QStringLiteral("Windows") })
        if (!styles.contains(needed, Qt::CaseInsensitive))
            styles.append(needed);
    for (const QString &style : styles)
        QTest::newRow(qPrintable(style)) << style;
}

void TestFrames::topLineRunsAboveEveryControlInside()
{
    QFETCH(QString, styleName);
    QStyle *style = QStyleFactory::create(styleName);
    QVERIFY(style);
    QApplication::setStyle(style);
    Board board;
    const QImage window = board.form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb face = window.pixel(2, 2); // the window's own face, outside every frame
    QCOMPARE(face | 0xff000000u, board.form->palette().color(QPalette::Window).rgb());

    for (const Frame *frame : framesOf(board.form.get())) {
        const QRect place = placeInWindow(frame);
        const TopLine line = topLineOf(window, place, face);
        QVERIFY2(line.first >= 0, describe(frame, "no top line found"));

        const auto gap = captionGap(window, place, line);
        QVERIFY2(gap.second - gap.first >= 4, describe(frame, "the line has no caption gap"));
        const QRect gapRect(QPoint(gap.first, line.first), QPoint(gap.second - 1, line.last));
        const auto controls = frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        QVERIFY2(std::none_of(controls.cbegin(), controls.cend(),
                         [&](const QWidget *control) {
                             return control->isVisibleTo(board.form.get())
                                     && placeInWindow(control).intersects(gapRect);
                         }),
                describe(frame, "a control, not the caption, breaks the line"));
        const auto [textTop, textBottom] = captionRows(window, place, gap, face);
        QVERIFY2(textTop >= 0 && textTop < line.first && textBottom > line.last,
                describe(frame,
                        QString("caption rows %1 to %2 do not cross the line at rows %3 to %4")
                                .arg(textTop)
                                .arg(textBottom)
                                .arg(line.first)
                                .arg(line.last)));

        for (const QWidget *control : controls) {
            if (!control->isVisibleTo(board.form.get()))
                continue;
            const int top = placeInWindow(control).top();
            QVERIFY2(top > line.last,
                    describe(control,
                            QString("its top at row %1, %2's line at rows %3 to %4")
                                    .arg(top)
                                    .arg(frame->objectName())
                                    .arg(line.first)
                                    .arg(line.last)));
        }
    }
}

void TestFrames::underWindowsAFrameIsTheStylesOwnGroupBox_data()
{
    QTest::addColumn<int>("fontPixels");
    QTest::newRow("the window's font") << 0;
    QTest::newRow("a larger font") << 17;
}

void TestFrames::underWindowsAFrameIsTheStylesOwnGroupBox()
{
    QFETCH(int, fontPixels);
    QApplication::setStyle(QStyleFactory::create("Windows"));
    Board board(false);
    for (Frame *frame : framesOf(board.form.get())) {
        if (fontPixels > 0) {
            QFont font = frame->font();
            font.setPixelSize(fontPixels);
            frame->setFont(font);
        }
        QGroupBox twin(frame->title());
        twin.setFont(frame->font());
        twin.resize(frame->size());
        QVERIFY2(surfaceOf(frame) == surfaceOf(&twin), describe(frame, "differs"));
    }
}

void TestFrames::borderIsSharpAtEveryScale_data()
{
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : { 1.0, 1.25, 1.5, 2.0 })
        QTest::addRow("%g", ratio) << ratio;
}

void TestFrames::borderIsSharpAtEveryScale()
{
    QFETCH(qreal, ratio);
    Board board(false);
    const QPalette &palette = board.form->palette();
    const QRgb dark = palette.color(QPalette::Dark).rgba();
    const QRgb light = palette.color(QPalette::Light).rgba();
    const int width = std::max(1, qRound(ratio));
    for (Frame *frame : framesOf(board.form.get())) {
        const QImage image = surfaceOf(frame, ratio);
        const QRect caption = captionArea(frame, ratio);
        const QString stray = firstPixelWhere(image, caption, [&](QPoint at) {
            const QRgb pixel = image.pixel(at);
            return pixel != 0 && pixel != dark && pixel != light;
        });
        QVERIFY2(stray.isEmpty(), describe(frame, "a blended pixel at " + stray));
        const QString down =
                crossingFault(runsAlong(image, QPoint(image.width() * 3 / 4, 0), QPoint(0, 1)),
                        dark, light, width);
        QVERIFY2(down.isEmpty(), describe(frame, "top to bottom: " + down));
        const QString across = crossingFault(
                runsAlong(image, QPoint(0, image.height() / 2), QPoint(1, 0)), dark, light, width);
        QVERIFY2(across.isEmpty(), describe(frame, "left to right: " + across));
        if (ratio != 2)
            continue;
        const QImage single = surfaceOf(frame);
        const QString undoubled = firstPixelWhere(image, caption,
                [&](QPoint at) { return image.pixel(at) != single.pixel(at.x() / 2, at.y() / 2); });
        QVERIFY2(undoubled.isEmpty(), describe(frame, "not the 1x pixel at " + undoubled));
    }
}

QTEST_MAIN(TestFrames)
#include "test_frames.moc"
