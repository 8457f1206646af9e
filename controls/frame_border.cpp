#include "controls/frame_border.h"

#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <array>

namespace {

// The widest corner the pieces allow: room for a caption's height above the line.
constexpr int Reach = 24;
// The style draws the pieces at the smallest size a board frame has, and a much larger
// border to check them against: its picture must stretch, never shrink, in both.
constexpr QSize ProbeSize(100, 60);
constexpr QSize CheckSize(200, 120);
static_assert(ProbeSize.width() > 2 * Reach && ProbeSize.height() > 2 * Reach);
// Repeated pieces are laid out this long, so a tiled fill copies runs rather than pixels.
constexpr int TileRun = 64;

// The border as the style draws it on a stock group box of the frame's look, with a caption
// of blanks (it still takes the caption's room, but shows nothing), on a transparent ground.
QImage stockBorder(const QGroupBox *frame, QSize size, const QString &blanks)
{
    // Its font before its caption: a caption measured in the application's font would load
    // a font the game never shows.
    QGroupBox twin;
    twin.setStyle(frame->style());
    twin.setPalette(frame->palette());
    twin.setFont(frame->font());
    twin.setEnabled(frame->isEnabled());
    twin.setTitle(blanks);
    twin.resize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    twin.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Where pixel i of a border `length` long comes from in a probe `probeLength` long.
int probeIndex(int i, int length, int probeLength)
{
    if (i < Reach)
        return i;
    if (i >= length - Reach)
        return i - (length - probeLength);
    return Reach;
}

// Whether the style drew the larger border as the probe with its middle row and column
// repeated: then every size is the probe's pieces laid out.
bool growsByItsMiddle(const QImage &probe, const QImage &larger)
{
    const int width = larger.width(), height = larger.height();
    for (int y = 0; y < height; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(larger.constScanLine(y));
        const QRgb *source = reinterpret_cast<const QRgb *>(
                probe.constScanLine(probeIndex(y, height, probe.height())));
        for (int x = 0; x < width; ++x)
            if (row[x] != source[probeIndex(x, width, probe.width())])
                return false;
    }
    return true;
}

struct Band
{
    int from, length; // in the frame
    int source, sourceLength; // in the probe
};

// The three bands across a border `length` long: corner, repeated middle, corner.
std::array<Band, 3> bandsAcross(int length, int probeLength)
{
    return { Band{ 0, Reach, 0, Reach }, Band{ Reach, length - 2 * Reach, Reach, 1 },
        Band{ length - Reach, Reach, probeLength - Reach, Reach } };
}

struct Pieces
{
    bool usable = false;
    // tiles[row band][column band], laid out TileRun long along each repeated direction.
    QPixmap tiles[3][3];
};

Pieces piecesOf(const QGroupBox *frame)
{
    Pieces pieces;
    const QImage probe = stockBorder(frame, ProbeSize, QStringLiteral(" "));
    // The larger border has a caption wider than a corner: a style that cuts its line around
    // the caption leaves a longer gap there than in the probe, and fails the check.
    const QImage larger = stockBorder(frame, CheckSize, QString(16, QLatin1Char(' ')));
    if (!growsByItsMiddle(probe, larger))
        return pieces;
    pieces.usable = true;
    const auto across = bandsAcross(Reach * 2 + TileRun, probe.width());
    const auto down = bandsAcross(Reach * 2 + TileRun, probe.height());
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            QImage tile(across[c].length, down[r].length, QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < tile.height(); ++y) {
                const int sourceY = down[r].source + (down[r].sourceLength == 1 ? 0 : y);
                const QRgb *source = reinterpret_cast<const QRgb *>(probe.constScanLine(sourceY));
                QRgb *row = reinterpret_cast<QRgb *>(tile.scanLine(y));
                for (int x = 0; x < tile.width(); ++x)
                    row[x] = source[across[c].source + (across[c].sourceLength == 1 ? 0 : x)];
            }
            pieces.tiles[r][c] = QPixmap::fromImage(tile);
        }
    }
    return pieces;
}

// What the twins take from the frame. The twins stand alone, so the pieces hold for a style
// whose border shows no focus, hover or activation, as a group box's does not.
QString lookKey(const QGroupBox *frame)
{
    return QStringLiteral("%1:%2:%3:%4")
            .arg(frame->style()->name())
            .arg(frame->isEnabled())
            .arg(frame->palette().cacheKey())
            .arg(frame->font().key());
}

const Pieces &piecesFor(const QGroupBox *frame)
{
    static QHash<QString, Pieces> known;
    const QString key = lookKey(frame);
    auto found = known.find(key);
    if (found == known.end())
        found = known.insert(key, piecesOf(frame));
    return *found;
}

void layPieces(QPainter *painter, const Pieces &pieces, QSize size)
{
    const auto columns = bandsAcross(size.width(), ProbeSize.width());
    const auto rows = bandsAcross(size.height(), ProbeSize.height());
    for (int r = 0; r < 3; ++r) {
        // Qt hands a fill of a hundred rows or more to a pool of threads, and starting them
        // costs more than the fill: a tall band goes down in runs short enough to stay here.
        for (int top = 0; top < rows[r].length; top += TileRun) {
            const int height = std::min(TileRun, rows[r].length - top);
            for (int c = 0; c < 3; ++c)
                painter->drawTiledPixmap(
                        QRect(columns[c].from, rows[r].from + top, columns[c].length, height),
                        pieces.tiles[r][c]);
        }
    }
}

} // namespace

bool borderComesInPieces(const QGroupBox *frame)
{
    return piecesFor(frame).usable;
}

bool borderFromPieces(const QGroupBox *frame, const QPainter &painter)
{
    return painter.deviceTransform().type() <= QTransform::TxTranslate
            && frame->devicePixelRatioF() == 1.0 && frame->width() >= ProbeSize.width()
            && frame->height() >= ProbeSize.height() && piecesFor(frame).usable;
}

void layFrameBorder(QPainter *painter, const QGroupBox *frame)
{
    layPieces(painter, piecesFor(frame), frame->size());
}
