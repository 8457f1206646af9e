// Windows' icon file as written for the program's resources, read back by an independent
// reader (Qt's ico plugin) and by its bytes: every size comes back pixel for pixel, alpha and
// all, unpremultiplied as Windows reads it, and the AND mask marks exactly the fully
// transparent pixels.
#include "packaging/ico_file.h"

#include <QBuffer>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

namespace {

// A picture in which no two neighbours match, with opaque, half-transparent and fully
// transparent pixels, so that a row or a column out of place, a swapped channel or a lost
// alpha shows.
QImage fixture(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int alpha = (x + y) % 3 == 0 ? 0 : (x + y) % 3 == 1 ? 128 : 255;
            image.setPixel(x, y, qRgba(x * 7 % 256, y * 13 % 256, (x ^ y) % 256, alpha));
        }
    }
    return image;
}

quint32 read32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 read16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

} // namespace

class TestIcoFile : public QObject
{
    Q_OBJECT

private slots:
    void everySizeComesBackPixelForPixel_data();
    void everySizeComesBackPixelForPixel();
    void bitmapHoldsEveryPixelAndTheMask_data();
    void bitmapHoldsEveryPixelAndTheMask();
    void refusesWhatAnIconCannotHold_data();
    void refusesWhatAnIconCannotHold();
};

void TestIcoFile::everySizeComesBackPixelForPixel_data()
{
    QTest::addColumn<QList<int>>("sides");
    QTest::newRow("one size") << QList<int>{ 32 };
    QTest::newRow("the program's sizes") << QList<int>{ 16, 24, 32, 48, 64, 128, 256 };
    QTest::newRow("a side whose mask row is padded") << QList<int>{ 33, 1 };
}

void TestIcoFile::everySizeComesBackPixelForPixel()
{
    QFETCH(QList<int>, sides);
    QList<QImage> images;
    for (int side : sides)
        images << fixture(side);
    QByteArray bytes = icoFile(images);
    QVERIFY(!bytes.isEmpty());

    QCOMPARE(read16(bytes, 0), 0);
    QCOMPARE(read16(bytes, 2), 1);
    QCOMPARE(read16(bytes, 4), sides.size());
    for (qsizetype i = 0; i < sides.size(); ++i) {
        const qsizetype entry = 6 + 16 * i;
        QCOMPARE(quint8(bytes[entry]), quint8(sides[i] % 256)); // 256 is written as 0
        QCOMPARE(quint8(bytes[entry + 1]), quint8(sides[i] % 256));
        QCOMPARE(read16(bytes, entry + 6), 32);
        QVERIFY(read32(bytes, entry + 12) + read32(bytes, entry + 8) <= quint32(bytes.size()));
    }

    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "ico");
    QCOMPARE(reader.imageCount(), sides.size());
    for (qsizetype i = 0; i < sides.size(); ++i) {
        QVERIFY(reader.jumpToImage(int(i)));
        // Qt's reader premultiplies what it reads: compared so, half-transparent pixels too.
        const QImage read = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage written = images[i].convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(read.size(), written.size());
        for (int y = 0; y < read.height(); ++y) {
            for (int x = 0; x < read.width(); ++x) {
                if (read.pixel(x, y) != written.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("side %1, pixel (%2, %3): %4, not %5")
                                             .arg(sides[i])
                                             .arg(x)
                                             .arg(y)
                                             .arg(read.pixel(x, y), 8, 16)
                                             .arg(written.pixel(x, y), 8, 16)));
            }
        }
    }
}

void TestIcoFile::bitmapHoldsEveryPixelAndTheMask_data()
{
    QTest::addColumn<int>("side");
    QTest::newRow("16") << 16;
    QTest::newRow("33, a row of two words") << 33;
    QTest::newRow("256") << 256;
}

void TestIcoFile::bitmapHoldsEveryPixelAndTheMask()
{
    QFETCH(int, side);
    const QImage image = fixture(side);
    const QByteArray bytes = icoFile({ image });
    const qsizetype bitmap = read32(bytes, 6 + 12);
    QCOMPARE(read32(bytes, bitmap), 40u);
    QCOMPARE(qint32(read32(bytes, bitmap + 8)), 2 * side); // colour rows and mask rows
    const qsizetype colours = bitmap + 40;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const qsizetype at = colours + (qsizetype(side - 1 - y) * side + x) * 4;
            QCOMPARE(read32(bytes, at), quint32(image.pixel(x, y))); // B, G, R, A
        }
    }
    const qsizetype mask = colours + qsizetype(side) * side * 4;
    const int rowBytes = (side + 31) / 32 * 4;
    QCOMPARE(mask + rowBytes * side, bitmap + qsizetype(read32(bytes, 6 + 8)));
    for (int y = 0; y < side; ++y) {
        const qsizetype row = mask + qsizetype(side - 1 - y) * rowBytes; // bottom row first
        for (int x = 0; x < side; ++x) {
            const bool masked = quint8(bytes[row + x / 8]) & (0x80 >> (x % 8));
            QCOMPARE(masked, qAlpha(image.pixel(x, y)) == 0);
        }
        for (int x = side; x < rowBytes * 8; ++x) // the padding stays clear
            QVERIFY(!(quint8(bytes[row + x / 8]) & (0x80 >> (x % 8))));
    }
}

void TestIcoFile::refusesWhatAnIconCannotHold_data()
{
    QTest::addColumn<QImage>("image");
    QTest::newRow("not square") << QImage(32, 16, QImage::Format_ARGB32);
    QTest::newRow("larger than 256") << QImage(512, 512, QImage::Format_ARGB32);
    QTest::newRow("no image") << QImage();
}

void TestIcoFile::refusesWhatAnIconCannotHold()
{
    QFETCH(QImage, image);
    QVERIFY(icoFile({ fixture(16), image }).isEmpty());
}

QTEST_MAIN(TestIcoFile)
#include "test_ico_file.moc"
