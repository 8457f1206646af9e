// Under a dark desktop theme, as under the light one, every picture the window shows stands out
// from the face it lies on and from each picture the player must tell it from.
#include "pictures/picture_set.h"
#include "pictures/pictures.h"
#include "support/form_driver.h"

#include <QApplication>
#include <QMap>
#include <QStyle>
#include <QTest>

#include <cmath>

using namespace form_driver;

namespace {

// The lightness the eye sees, as the accessibility guidelines reckon contrast with it.
double luminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour))
            + 0.0722 * channel(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Pixels where the two look apart: at least the 3 : 1 that a graphic needs to be made out.
int pixelsApart(const QImage &a, const QImage &b)
{
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (contrast(a.pixel(x, y), b.pixel(x, y)) >= 3)
                ++apart;
    return apart;
}

// Enough pixels apart for a shape the eye can tell: a dot or a glint of a few pixels.
constexpr int Enough = 8;

QString nameOf(PictureIdentity identity)
{
    switch (identity.kind) {
    case PictureKind::Ball:
        return identity.colour == 0 ? QStringLiteral("grey ball")
                                    : QStringLiteral("ball %1").arg(identity.colour);
    case PictureKind::EmptyHole:
        return QStringLiteral("empty hole");
    case PictureKind::UnscoredSpot:
        return QStringLiteral("unscored spot");
    case PictureKind::NoHit:
        return QStringLiteral("no hit");
    case PictureKind::WhitePeg:
        return QStringLiteral("white peg");
    case PictureKind::BlackPeg:
        return QStringLiteral("black peg");
    case PictureKind::Other:
        break;
    }
    return {};
}

// Each picture as the window shows it, on the face, by name. A key-peg spot is cut down to the
// part its dot or peg may cover, as the spots of a row overlap.
QMap<QString, QImage> picturesShown(frmKlurva *form)
{
    const QImage window = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QMap<QString, QImage> shown;
    // The image control has no meta-object of its own, so it is told apart by its type.
    for (const QWidget *widget : form->findChildren<QWidget *>()) {
        const auto *image = dynamic_cast<const PictureBox *>(widget);
        if (!image)
            continue;
        const QString name = nameOf(identify(image->picture()));
        if (name.isEmpty() || !image->isVisibleTo(form) || shown.contains(name))
            continue;
        QRect place(image->mapTo(form, QPoint(0, 0)), image->size());
        if (image->width() == 24)
            place = QRect(place.topLeft() + QPoint(5, 3), QSize(15, 16));
        shown.insert(name, window.copy(place));
    }
    return shown;
}

} // namespace

class TestDarkFace : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    // A black dot on a dark face vanishes, and an unscored row then reads as scored without a
    // hit; any picture that melts into the face, or into another, misleads the same way.
    void everyPictureStandsApart_data();
    void everyPictureStandsApart();
    // The light look is the one laid down: only a dark face may change a picture.
    void aLightFaceKeepsTheSpotAsDrawn_data();
    void aLightFaceKeepsTheSpotAsDrawn();
};

void TestDarkFace::cleanup()
{
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void TestDarkFace::everyPictureStandsApart_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("the style's light palette") << QApplication::style()->standardPalette();
    QTest::newRow("Breeze Dark") << QPalette(QColor(252, 252, 252), QColor(49, 54, 59));
    QTest::newRow("Adwaita dark") << QPalette(QColor(238, 238, 236), QColor(53, 53, 53));
    QTest::newRow("black") << QPalette(QColor(255, 255, 255), QColor(0, 0, 0));
}

void TestDarkFace::everyPictureStandsApart()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    Board board;
    // One row scored with a black peg, a white one and two without a hit, row 2 waiting, the
    // sixth ball grey in the palette once the game is over.
    board.scriptSecret({ 1, 1, 2, 2 });
    board.start();
    board.finishScramble();
    board.placeRow({ 1, 2, 5, 5 });
    board.click(board.form->comOK);
    board.click(board.form->Label4);
    board.click(board.ball(5));
    const QMap<QString, QImage> shown = picturesShown(board.form.get());
    QCOMPARE(shown.size(), 11);

    const QRgb face = palette.color(QPalette::Window).rgb();
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        // A spot scored without a hit is drawn as a faint ring on purpose: it need only differ
        // from the other spots.
        if (it.key() == "no hit")
            continue;
        QImage plain(it->size(), QImage::Format_RGB32);
        plain.fill(face);
        const int apart = pixelsApart(*it, plain);
        QVERIFY2(apart >= Enough,
                qPrintable(QString("%1 on the face: %2 pixels apart").arg(it.key()).arg(apart)));
    }
    const QStringList spots = { "unscored spot", "no hit", "white peg", "black peg" };
    QList<std::pair<QString, QString>> pairs;
    for (qsizetype i = 0; i < spots.size(); ++i)
        for (qsizetype j = i + 1; j < spots.size(); ++j)
            pairs.append({ spots[i], spots[j] });
    for (const char *ball : { "grey ball", "ball 1", "ball 2", "ball 3", "ball 4", "ball 5" })
        pairs.append({ "empty hole", QString(ball) });
    for (const auto &[a, b] : pairs) {
        const int apart = pixelsApart(shown[a], shown[b]);
        QVERIFY2(apart >= Enough,
                qPrintable(QString("%1 and %2: %3 pixels apart").arg(a, b).arg(apart)));
    }
}

void TestDarkFace::aLightFaceKeepsTheSpotAsDrawn_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QImage>("spot");
    QTest::newRow("light") << QApplication::style()->standardPalette() << unscoredSpot();
    QTest::newRow("dark") << QPalette(QColor(252, 252, 252), QColor(49, 54, 59))
                          << unscoredSpotOnDarkFace();
}

void TestDarkFace::aLightFaceKeepsTheSpotAsDrawn()
{
    QFETCH(QPalette, palette);
    QFETCH(QImage, spot);
    QApplication::setPalette(palette);
    Board board;
    for (int n = 0; n <= 48; ++n)
        QCOMPARE(board.form->imgKoll[n]->picture().toImage().convertToFormat(spot.format()), spot);
}

QTEST_MAIN(TestDarkFace)
#include "test_dark_face.moc"
