// Building the main window's controls from the layout tables, as the window opens.
#include "main_window/frmKlurva.h"

#include "desktop/desktop.h"
#include "main_window/palette_tips.h"
#include "main_window/fonts.h"
#include "main_window/layout.h"
#include "pictures/picture_set.h"
#include "secret_row_window/secret_row_window.h"

#include <QApplication>
#include <QIcon>

#include <chrono>

namespace {

// With CustomizeWindowHint the title bar gets just the parts named here, so the window has no
// maximise button, in keeping with the fixed size the constructor sets.
constexpr Qt::WindowFlags MainWindowFlags = Qt::Window | Qt::CustomizeWindowHint
        | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowCloseButtonHint;

// Width and height are converted on their own, not from the converted edges, so controls equal in
// twips stay equal in pixels wherever they lie.
QRect pixelRect(const TwipRect &place)
{
    return { twipsToPixels(place.left), twipsToPixels(place.top), twipsToPixels(place.width),
        twipsToPixels(place.height) };
}

// The parent owns the box. Without a picture the box is left empty, as the board's holes and
// key-peg spots are when they are built.
PictureBox *newPicture(
        QWidget *parent, const QString &name, const TwipRect &place, const QPixmap &picture = {})
{
    auto *image = new PictureBox(parent);
    image->setObjectName(name);
    image->setGeometry(pixelRect(place));
    if (!picture.isNull())
        image->setPicture(picture);
    return image;
}

// Returns the control with its own type, so making, naming and placing it fit in one assignment. A
// later adjustSize() overrides the size given here.
template <typename Control>
Control *placed(Control *control, const QString &name, const TwipRect &place)
{
    control->setObjectName(name);
    control->setGeometry(pixelRect(place));
    return control;
}

// indexed("imgRad", 7) gives "imgRad(7)". The name is read as UTF-8 because "imgFärg" is not plain
// ASCII.
QString indexed(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(index);
}

} // namespace

frmKlurva::frmKlurva(QWidget *parent)
    : QWidget(parent, MainWindowFlags), Timer1([this] { Timer1_Timer(); })
{
    // Before any control: a control made while a screen reader listens keeps the interface
    // it was first given.
    installDescribedAccessibility();
    setObjectName("frmKlurva");
    setWindowTitle(" Klurva av Snurrebo");
    setWindowIcon(QIcon(pictureSet().icon));
    setFixedSize(twipsToPixels(ClientWidth), twipsToPixels(ClientHeight));
    desktop::keepFixedSize(this);

    // Returns raw steady-clock ticks, not milliseconds: nowMs() converts them, so a replacement
    // must count in the same unit.
    readClock = [] {
        return static_cast<std::uint64_t>(
                std::chrono::steady_clock::now().time_since_epoch().count());
    };
    // Looks up readClock at each draw, so replacing the clock later also changes what the
    // generator is stirred with.
    drawFraction = [this] {
        generator.reseed(readClock());
        return generator.next();
    };
    beep = [] { QApplication::beep(); };

    // Captions, buttons and key labels inherit the window's font; the three text labels
    // take the larger one.
    setFont(captionFont());
    // The controls must exist before the next two calls, which store callbacks and names in them
    // through pointers that are null until now.
    buildControls();
    connectHandlers();
    describeControls();
    Form_Load();
    adoptDescribedAccessibility(this);
}

frmKlurva::~frmKlurva()
{
    // The secret-row window is a child of this one. Deleting it here ends it while this object's
    // members still exist; left to QWidget's destructor, it would outlive them. A window already
    // gone leaves the pointer null, and deleting null does nothing.
    delete Hjälp.data();
}

// The picture arrays are filled in two goes: cells from 1 up by the first two calls, cell 0 by the
// last. A loop from 0 is valid only after all three.
void frmKlurva::buildControls()
{
    buildControlsFrame();
    buildBoard();
    buildHiddenImages();
}

void frmKlurva::buildControlsFrame()
{
    const PictureSet &pictures = pictureSet();
    Frame1[0] = placed(new Frame("Kontroller", this), indexed("Frame1", 0), ControlsFramePlace);
    Frame *frame = Frame1[0];

    for (int c = 1; c <= ColourCount; ++c) {
        // The ball and its key label move by the same step, so colour 3 has both two steps right
        // of colour 1's.
        const int step = PaletteStep * (c - 1);
        imgPlopp[c] = newPicture(frame, indexed("imgPlopp", c),
                { PaletteLeft + step, PaletteTop, HoleSize, HoleSize }, pictures.balls[c]);
        imgPlopp[c]->setMark(c); // grey or not, the ball stands for its colour
        imgPlopp[c]->setToolTip(paletteTip(c));
        Label3[c] = placed(new Label(QStringLiteral("F%1").arg(c), frame), indexed("Label3", c),
                { KeyLabelLeft + step, KeyLabelTop, KeyLabelLaidOut.width,
                        KeyLabelLaidOut.height });
        Label3[c]->adjustSize(); // a key label sizes itself to its text
        Label3[c]->setEnabled(false);
    }

    // Created before "Start" so that it comes first in the tab order.
    comOK = placed(new Button("OK", frame), "comOK", OkPlace);
    comStart = placed(new Button("Start", frame), "comStart", StartPlace);
    // While "OK" is disabled, playKey() passes Enter on to "Start".
    comOK->setEnabled(false);
    setTabOrder(comOK, comStart);

    // The indexes match those of Hits: 2 for right places (black), 1 for right colours (white).
    // Cell 0 is the no-hit store image.
    imgStatus[2] =
            newPicture(frame, indexed("imgStatus", 2), BlackLegendPegPlace, pictures.blackPeg);
    Label1 = placed(new Label("Rätt färg rätt plats", frame), "Label1", BlackLegendLabelPlace);
    imgStatus[1] =
            newPicture(frame, indexed("imgStatus", 1), WhiteLegendPegPlace, pictures.whitePeg);
    Label2 = placed(new Label("Rätt färg    fel plats", frame), "Label2", WhiteLegendLabelPlace);
    for (Label *legend : { Label1, Label2 }) {
        legend->setFont(labelFont());
        legend->setWordWrap(true);
        legend->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    Frame3 = placed(new Frame("Hjälp", frame), "Frame3", HelpFramePlace);
    Label4 = placed(new Label("Visa mej raden", Frame3), "Label4", RevealLabelPlace);
    Label4->setFont(labelFont());
    Label4->setAlignment(Qt::AlignCenter);
    Label4->adjustSize(); // on one line, to the size of its text
}

void frmKlurva::buildBoard()
{
    Frame2 = placed(new Frame("Spelplan", this), "Frame2", BoardFramePlace);
    for (int row = 1; row <= RowCount; ++row) {
        const RowPlace &place = RowPlaces[row - 1];
        Frame *rowFrame = placed(new Frame(QString::number(row), Frame2), indexed("Frame1", row),
                { place.frameLeft, place.frameTop, RowFrameWidth, RowFrameHeight });
        Frame1[row] = rowFrame;
        for (int p = 1; p <= 4; ++p) {
            // Row 3, position 2 gives 9 + 2 - 1 = 10, the inverse of rowOfHole() and
            // positionOfHole().
            const int n = firstHoleOfRow(row) + p - 1;
            const int holeTop = p == 2 ? place.secondHoleTop : place.holeTop;
            imgRad[n] = newPicture(rowFrame, indexed("imgRad", n),
                    { place.holeLefts[p - 1], holeTop, HoleSize, HoleSize });
            // Row 1 is the open row while rowBase is 0; comOK_Click() later moves the open holes
            // on by four.
            imgRad[n]->setEnabled(row == 1);
        }
        for (int p = 1; p <= 4; ++p) {
            const int n = firstHoleOfRow(row) + p - 1;
            const int size = n == 1 ? FirstSpotSize : SpotSize;
            // The four spots form a two by two square: p = 3 takes left 0 and top 1, the bottom
            // left, in the order of PegRow.
            imgKoll[n] = newPicture(rowFrame, indexed("imgKoll", n),
                    { place.spotLefts[(p - 1) % 2], place.spotTops[(p - 1) / 2], size, size });
        }
    }
}

// These boxes hold pictures for other code to copy: EndGame() refills the palette from imgFärg.
// They must live as long as the window.
void frmKlurva::buildHiddenImages()
{
    const PictureSet &pictures = pictureSet();
    imgRad[0] = newPicture(this, indexed("imgRad", 0), EmptyHoleStorePlace, pictures.emptyHole);
    imgKoll[0] =
            newPicture(this, indexed("imgKoll", 0), UnscoredSpotStorePlace, pictures.unscoredSpot);
    imgStatus[0] = newPicture(this, indexed("imgStatus", 0), NoHitStorePlace, pictures.noHit);
    // Starts at 0, unlike the palette loop, because the grey ball has a store image too.
    for (int c = 0; c <= ColourCount; ++c) {
        imgFärg[c] =
                newPicture(this, indexed("imgFärg", c), ColourStorePlaces[c], pictures.balls[c]);
        imgFärg[c]->setMark(c);
    }
    imgPlopp[0] = newPicture(this, indexed("imgPlopp", 0), UnusedPaletteBallPlace);
    for (PictureBox *store : { imgRad[0], imgKoll[0], imgStatus[0], imgPlopp[0] })
        store->hide();
    for (PictureBox *store : imgFärg)
        store->hide();
    for (int i = 0; i < 4; ++i) {
        const ShapePlace &place = ShapePlaces[i];
        Shape1[i] = new Shape(QColor(place.red, place.green, place.blue), this);
        Shape1[i]->setObjectName(indexed("Shape1", i));
        Shape1[i]->setGeometry(pixelRect({ place.left, place.top, place.size, place.size }));
    }
}

// The spoken handlers take heard() before the action, since the handler overwrites the state that
// the sentence is compared with. The keys in playKey() call the same handlers, so mouse and
// keyboard play alike.
void frmKlurva::connectHandlers()
{
    // Starts at 0 to take in the controls frame. Only a right press, button 2, is answered in
    // speech, as it drops the picked colour.
    for (int i = 0; i <= RowCount; ++i)
        Frame1[i]->onMouseDown = [this, i](int button) {
            const Heard before = heard();
            Frame1_MouseDown(i, button);
            if (button == 2)
                tellScreenReaders(dropSaid(before));
        };
    for (int c = 1; c <= ColourCount; ++c)
        imgPlopp[c]->onMouseDown = [this, c](int button) {
            const Heard before = heard();
            imgPlopp_MouseDown(c, button);
            tellScreenReaders(paletteSaid(c, before));
        };
    for (int n = 1; n <= HoleCount; ++n)
        imgRad[n]->onMouseDown = [this, n](int button) {
            const Heard before = heard();
            imgRad_MouseDown(n, button);
            tellScreenReaders(holeSaid(n, button == 2, before));
        };
    QObject::connect(comStart, &QPushButton::clicked, this, [this] {
        comStart_Click();
        tellScreenReaders(); // the scramble speaks for itself, and its end says which row opens
    });
    QObject::connect(comOK, &QPushButton::clicked, this, [this] {
        // comOK_Click() moves rowBase on, from 16 to 20 after row 5, so the row just scored is
        // known only from this snapshot.
        const Heard before = heard();
        comOK_Click();
        sayAfterOk(before);
    });
    // Without tracking, Qt reports mouse moves only while a button is held down.
    comOK->setMouseTracking(true);
    comOK->onMouseMove = [this] { comOK_MouseMove(); };
    Label4->setMouseTracking(true);
    Label4->onClick = [this] {
        const Heard before = heard();
        Label4_Click();
        // secretRowWindow() is asked for after the click, because EndGame() is what shows the
        // window; before it the pointer may be null.
        tellScreenReadersOnceShown(secretRowWindow(), endSaid(before));
    };
    Label4->onMouseMove = [this] { Label4_MouseMove(); };
}
