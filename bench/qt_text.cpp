// qt-min plus what text costs: one captioned frame, one push button and one label in the
// game's two fonts, so that the game's start-up can be told apart from the price of fonts.
#include "bench/reference_window.h"

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace {

// The game asks for Verdana and falls back to the same faces, so the same font files load.
QFont verdana(int pixelSize, bool bold)
{
    QFont::insertSubstitutions("Verdana", QStringList({ "DejaVu Sans", "Bitstream Vera Sans" }));
    QFont font("Verdana");
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QFont caption = verdana(11, true);
    const QFont label = verdana(13, false);

    QWidget window;
    window.setWindowTitle("qt-text");
    // Places and sizes of the game's "Kontroller" frame, "Start" button and first legend.
    auto *frame = new QGroupBox("Kontroller", &window);
    frame->setFont(caption);
    frame->setGeometry(QRect(reference::ControlsFrameInClient, QSize(614, 66)));
    auto *ball = new reference::Ball(frame);
    ball->move(reference::BallInControlsFrame);
    auto *start = new QPushButton("Start", frame);
    start->setFont(caption);
    start->setGeometry(217, 13, 53, 21);
    auto *legend = new QLabel("Rätt färg rätt plats", frame);
    legend->setFont(label);
    legend->setGeometry(299, 28, 67, 39);
    legend->setWordWrap(true);
    legend->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    reference::showCentred(&window);
    return app.exec();
}
