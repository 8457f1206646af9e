// The frames build their borders from pieces the style drew once; what shows must still be
// what the style draws for a group box of the same caption, size and font, pixel for pixel,
// on the first paint and on every repaint after it.
#include "controls/frame_border.h"
#include "support/form_driver.h"

#include <QGroupBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <memory>

using namespace form_driver;

class TestFrames : public QObject
{
    Q_OBJECT

private slots:
    // Fusion's border is nine pieces; Windows cuts its line around the caption, so its
    // frames take the style's own drawing.
    void everyFrameLooksLikeTheStylesGroupBox_data();
    void everyFrameLooksLikeTheStylesGroupBox();
    // A caption in another font moves the line under it in Fusion: the pieces follow.
    void anotherFontGetsItsOwnPieces();
};

namespace {

// The frame's own surface, without the controls inside it.
QImage surfaceOf(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_RGB32);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

// A stock group box beside the frame, in the same window, so that it is drawn in the same
// state.
std::unique_ptr<QGroupBox> stockTwinOf(const Frame *frame)
{
    auto twin = std::make_unique<QGroupBox>(frame->title(), frame->parentWidget());
    twin->setStyle(frame->style());
    twin->setFont(frame->font());
    twin->setGeometry(frame->geometry());
    twin->show();
    twin->lower();
    return twin;
}

std::vector<Frame *> framesOf(const frmKlurva *form)
{
    std::vector<Frame *> frames(std::begin(form->Frame1), std::end(form->Frame1));
    frames.push_back(form->Frame2);
    frames.push_back(form->Frame3);
    return frames;
}

void compareWithTwin(Frame *frame)
{
    const auto twin = stockTwinOf(frame);
    const QImage expected = surfaceOf(twin.get());
    const QByteArray name = frame->objectName().toUtf8();
    QVERIFY2(surfaceOf(frame) == expected, "first paint: " + name);
    QVERIFY2(surfaceOf(frame) == expected, "repaint: " + name);
}

} // namespace

void TestFrames::everyFrameLooksLikeTheStylesGroupBox_data()
{
    QTest::addColumn<QString>("styleName");
    QTest::addColumn<bool>("inPieces");
    QTest::newRow("fusion") << "Fusion" << true;
    QTest::newRow("windows") << "Windows" << false;
}

void TestFrames::everyFrameLooksLikeTheStylesGroupBox()
{
    QFETCH(QString, styleName);
    QFETCH(bool, inPieces);
    std::unique_ptr<QStyle> style(QStyleFactory::create(styleName));
    QVERIFY(style);
    // Never shown, so that the first render is each frame's first paint.
    Board board(false);
    for (Frame *frame : framesOf(board.form.get())) {
        frame->setStyle(style.get());
        QCOMPARE(borderComesInPieces(frame), inPieces);
        compareWithTwin(frame);
    }
}

void TestFrames::anotherFontGetsItsOwnPieces()
{
    Board board(false);
    Frame *row = board.form->Frame1[4];
    QFont large = row->font();
    large.setPixelSize(17);
    row->setFont(large);
    compareWithTwin(row);
    compareWithTwin(board.form->Frame1[5]);
}

QTEST_MAIN(TestFrames)
#include "test_frames.moc"
