// The game as a player starts it: its own process, its window as the X server and the window
// manager see it, and the pixels it puts on the screen.
#include "x11/x_probe.h"

#include "main_window/frmKlurva.h"
#include "pictures/pictures.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <map>
#include <memory>
#include <vector>

using namespace x_probe;

namespace {

const QString MainTitle = QStringLiteral(" Klurva av Snurrebo");
const QSize ClientSize(653, 380);
constexpr QRgb Face = qRgb(239, 239, 239);

// A copy of the game started by the test, and its window once the window manager has it.
struct Game
{
    QProcess process;
    XWindow window = 0;
    bool lookedForWindow = false;
    ~Game() { endGame(process); }
};

// A picture as the window holds it: where it stands in the client area and what it shows.
struct PlacedPicture
{
    QString name;
    QRect rect;
    QImage picture;
};

PlacedPicture placed(const frmKlurva &form, const PictureBox *box, const QImage &picture)
{
    return { box->objectName(), QRect(box->mapTo(&form, QPoint(0, 0)), picture.size()),
        picture.convertToFormat(QImage::Format_ARGB32) };
}

// The opaque pixels of each picture over what the window draws behind them: every picture's
// ground is transparent, and no two pictures' opaque pixels overlap, so the order does not
// matter.
QImage composite(const QImage &ground, const std::vector<PlacedPicture> &pictures)
{
    QImage image = ground.convertToFormat(QImage::Format_RGB32);
    for (const PlacedPicture &p : pictures)
        for (int y = 0; y < p.picture.height(); ++y)
            for (int x = 0; x < p.picture.width(); ++x) {
                const QPoint at = p.rect.topLeft() + QPoint(x, y);
                if (qAlpha(p.picture.pixel(x, y)) == 255 && image.rect().contains(at))
                    image.setPixel(at, p.picture.pixel(x, y));
            }
    return image;
}

// The window is the same window with the marks on: only its balls differ.
void addArgumentRows(bool withMarks = true)
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no arguments") << QStringList();
    if (withMarks)
        QTest::newRow("--marks") << QStringList{ "--marks" };
}

// Were Qt to see these, the window would look different, open elsewhere, or not at all.
void addQtOptionRows()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("-reverse --foo x") << QStringList{ "-reverse", "--foo", "x" };
    QTest::newRow("-style windows -geometry 200x100+0+0")
            << QStringList{ "-style", "windows", "-geometry", "200x100+0+0" };
    QTest::newRow("-platform offscreen") << QStringList{ "-platform", "offscreen" };
}

} // namespace

class TestXMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    // The title is the game's name with its leading blank, as the taskbar shows it.
    void titleIsExact_data() { addArgumentRows(); }
    void titleIsExact();
    // Every control stands at a fixed pixel place; another client size cuts the board off.
    void clientAreaIs653By380_data() { addArgumentRows(); }
    void clientAreaIs653By380();
    // The program centres the client area, not the frame: a frame-centred window sits
    // ten pixels too low.
    void clientAreaIsCentredOnTheScreen_data() { addArgumentRows(); }
    void clientAreaIsCentredOnTheScreen();
    // A window that can grow shows bare face colour around a board that stays put.
    void sizeHintsFixTheSize_data() { addArgumentRows(); }
    void sizeHintsFixTheSize();
    // Maximised or stretched, the fixed board would sit in a corner of bare face colour.
    void windowManagerOffersNoMaximiseOrResize_data() { addArgumentRows(); }
    void windowManagerOffersNoMaximiseOrResize();
    // Openbox offers minimise whatever it is asked and drops maximise for any fixed size;
    // the buttons the program asks for show under other window managers.
    void frameAsksForMinimiseAndCloseButNoMaximise_data() { addArgumentRows(); }
    void frameAsksForMinimiseAndCloseButNoMaximise();
    // The taskbar and the window switcher show the game's own picture.
    void iconIsTheGamesPicture_data() { addArgumentRows(); }
    void iconIsTheGamesPicture();
    // A tool or transient main window would vanish from the taskbar.
    void windowIsANormalTaskbarWindow_data() { addArgumentRows(); }
    void windowIsANormalTaskbarWindow();
    // What the player sees: every hole, spot, palette ball and legend peg pixel for pixel.
    void everyPictureShowsPixelExactAtItsPlace_data() { addArgumentRows(false); }
    void everyPictureShowsPixelExactAtItsPlace();
    // The store and template images hold pictures but must never be seen.
    void hiddenImagesAppearNowhere_data() { addArgumentRows(false); }
    void hiddenImagesAppearNowhere();
    // The game takes no command line: whatever is on it, the window looks the same.
    // Qt's own options are refused as the game's unknown ones, before any window opens.
    void qtOptionOpensAWindow_data() { addQtOptionRows(); }
    // Started with --marks, the window shows every picture as the marks show it, from the
    // first; the second AppStream screenshot is this window.
    void marksOptionLeavesAPictureUnmarked();
    void qtOptionOpensAWindow();
    // Started on X11 without a display, the program must say why and end with status 1, not
    // with Qt's abort and a core dump.
    void missingDisplayEndsWithTheGamesMessageNotAnAbort();
    // Some window managers maximise or resize a window whatever its size hints say; the
    // board would then sit in a corner of bare face colour, with the circles that are never
    // to be seen in view.
    void keepsItsSizeWhateverItIsAsked_data();
    void keepsItsSizeWhateverItIsAsked();

private:
    XWindow window(const QStringList &arguments);
    // Brings the game's window to the front and waits until its pictures are on the screen.
    bool showInFront(XWindow w, QString *why) { return showInFront(w, why, visible, expected); }
    bool showInFront(XWindow w, QString *why, const std::vector<PlacedPicture> &pictures,
            const QImage &look);
    QImage clientPixels(XWindow w) { return screenPixels(clientRect(w)); }

    std::map<QString, std::unique_ptr<Game>> games;
    std::vector<PlacedPicture> visible;
    std::vector<PlacedPicture> hidden;
    std::vector<PlacedPicture> visibleMarked;
    QImage ground;
    QImage expected;
    QImage expectedMarked;
};

void TestXMainWindow::initTestCase()
{
    QVERIFY2(QFileInfo::exists(KLURVA_BINARY), KLURVA_BINARY);
    // The game's own window code, built here but never put on the screen, tells where every
    // picture stands.
    frmKlurva form;
    for (int n = 1; n <= 48; ++n) {
        visible.push_back(placed(form, form.imgRad[n], emptyHole()));
        visible.push_back(placed(form, form.imgKoll[n], unscoredSpot()));
    }
    for (int c = 1; c <= 5; ++c)
        visible.push_back(placed(form, form.imgPlopp[c], colourBall(c)));
    visible.push_back(placed(form, form.imgStatus[2], blackKeyPeg()));
    visible.push_back(placed(form, form.imgStatus[1], whiteKeyPeg()));
    // The same pictures as the marks show them.
    for (int n = 1; n <= 48; ++n) {
        visibleMarked.push_back(placed(form, form.imgRad[n], emptyHole()));
        visibleMarked.push_back(placed(form, form.imgKoll[n], hollowUnscoredSpot()));
    }
    for (int c = 1; c <= 5; ++c)
        visibleMarked.push_back(placed(form, form.imgPlopp[c], markedBall(colourBall(c), c)));
    visibleMarked.push_back(placed(form, form.imgStatus[2], blackKeyPeg()));
    visibleMarked.push_back(placed(form, form.imgStatus[1], outlinedWhiteKeyPeg()));

    hidden.push_back(placed(form, form.imgRad[0], emptyHole()));
    hidden.push_back(placed(form, form.imgKoll[0], unscoredSpot()));
    hidden.push_back(placed(form, form.imgStatus[0], noHitPicture()));
    for (int c = 0; c <= 5; ++c)
        hidden.push_back(placed(form, form.imgFärg[c], colourBall(c)));

    // Behind the pictures: the window without a single picture, drawn by the same code
    // (shown, so that its children draw, but off the screen). PictureBox has no meta-object
    // of its own, so findChildren<PictureBox *> would take every widget.
    for (QWidget *child : form.findChildren<QWidget *>())
        if (dynamic_cast<PictureBox *>(child))
            child->hide();
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();
    ground = form.grab().toImage();
    QCOMPARE(ground.size(), ClientSize);
    QCOMPARE(ground.pixel(2, 2), Face);
    expected = composite(ground, visible);
    expectedMarked = composite(ground, visibleMarked);
}

void TestXMainWindow::cleanupTestCase()
{
    games.clear();
}

XWindow TestXMainWindow::window(const QStringList &arguments)
{
    std::unique_ptr<Game> &game = games[arguments.join(' ')];
    if (!game) {
        game = std::make_unique<Game>();
        game->process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        game->process.start(KLURVA_BINARY, arguments);
    }
    if (!game->lookedForWindow) {
        game->lookedForWindow = true;
        QElapsedTimer waited;
        waited.start();
        while (!game->window && waited.elapsed() < 5000
                && game->process.state() != QProcess::NotRunning) {
            for (XWindow w : managedWindowsOf(game->process.processId()))
                if (isViewable(w) && !atomProperty(w, "_NET_WM_ALLOWED_ACTIONS").isEmpty())
                    game->window = w;
            if (!game->window)
                QTest::qWait(20);
        }
        if (!game->window)
            qWarning("no window of %s %s", KLURVA_BINARY, qPrintable(arguments.join(' ')));
    }
    return game->window;
}

bool TestXMainWindow::showInFront(
        XWindow w, QString *why, const std::vector<PlacedPicture> &pictures, const QImage &look)
{
    if (!activate(w)) {
        *why = "xdotool could not activate the window";
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    Difference difference;
    do {
        difference = {};
        if (activeWindow() == w) {
            const QImage seen = clientPixels(w);
            for (const PlacedPicture &p : pictures) {
                const Difference d = x_probe::compare(seen, look, p.rect, p.name, 1);
                difference.count += d.count;
                if (difference.firstFew.size() < 400)
                    difference.firstFew += d.firstFew;
            }
            if (difference.count == 0)
                return true;
        } else {
            difference.count = -1;
            difference.firstFew = "the window never became the active window";
        }
        QTest::qWait(20);
    } while (waited.elapsed() < 3000);
    *why = QStringLiteral("%1 pixels differ: %2").arg(difference.count).arg(difference.firstFew);
    return false;
}

void TestXMainWindow::titleIsExact()
{
    QFETCH(QStringList, arguments);
    const XWindow w = window(arguments);
    QVERIFY(w);
    QCOMPARE(title(w), MainTitle);
}

void TestXMainWindow::clientAreaIs653By380()
{
    QFETCH(QStringList, arguments);
    const XWindow w = window(arguments);
    QVERIFY(w);
    QCOMPARE(clientRect(w).size(), ClientSize);
}

void TestXMainWindow::clientAreaIsCentredOnTheScreen()
{
    QFETCH(QStringList, arguments);
    const XWindow w = window(arguments);
    QVERIFY(w);
    const QSize screen = screenSize();
    // Halves rounded down each, as QStyle::alignedRect takes them.
    const QPoint centred(screen.width() / 2 - ClientSize.width() / 2,
            screen.height() / 2 - ClientSize.height() / 2);
    QCOMPARE(clientRect(w).topLeft(), centred);
}

void TestXMainWindow::sizeHintsFixTheSize()
{
    QFETCH(QStringList, arguments);
    const XWindow w = window(arguments);
    QVERIFY(w);
    const SizeHints hints = normalHints(w);
    QVERIFY(hints.hasMinimum);
    QVERIFY(hints.hasMaximum);
    QCOMPARE(hints.minimum, ClientSize);
    QCOMPARE(hints.maximum, ClientSize);
}

void TestXMainWindow::windowManagerOffersNoMaximiseOrResize()
{
    QFETCH(QStringList, arguments);
    const XWindow w = window(arguments);
    QVERIFY(w);
    const QStringList actions = atomProperty(w, "_NET_WM_ALLOWED_ACTIONS");
    const QString list = actions.join(' ');
    for (const char *offered : { "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE" })
        QVERIFY2(actions.contains(offered), qPrintable(list));
    for (const char *withheld : { "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                 "_NET_WM_ACTION_RESIZE" })
        QVERIFY2(!actions.contains(withheld), qPrintable(list));
}

void TestXMainWindow::frameAsksForMinimiseAndCloseButNoMaximise()
{
    QFETCH(QStringList, arguments);
    const XWindow w = window(arguments);
    QVERIFY(w);
    const FrameHints hints = frameHints(w);
    QVERIFY2(hints.functions >= 0 && hints.decorations >= 0, "no _MOTIF_WM_HINTS");
    const long functions =
            mwm::FunctionAll | mwm::FunctionMinimise | mwm::FunctionMaximise | mwm::FunctionClose;
    QCOMPARE(hints.functions & functions, mwm::FunctionMinimise | mwm::FunctionClose);
    const long buttons = mwm::DecorationAll | mwm::DecorationTitle | mwm::DecorationMinimise
            | mwm::DecorationMaximise;
    QCOMPARE(hints.decorations & buttons, mwm::DecorationTitle | mwm::DecorationMinimise);
}

void TestXMainWindow::iconIsTheGamesPicture()
{
    QFETCH(QStringList, arguments);
    const XWindow w = window(arguments);
    QVERIFY(w);
    const QImage wanted = windowIconPicture().convertToFormat(QImage::Format_ARGB32);
    const QList<QImage> set = icons(w);
    QVERIFY2(!set.isEmpty(), "no _NET_WM_ICON");
    QStringList sizes;
    bool found = false;
    for (const QImage &icon : set) {
        sizes << QStringLiteral("%1x%2").arg(icon.width()).arg(icon.height());
        if (icon.size() == QSize(32, 32)) {
            const Difference d = x_probe::compare(icon, wanted, icon.rect(), "icon");
            QVERIFY2(d.count == 0, qPrintable(d.firstFew));
            found = true;
        }
    }
    QVERIFY2(found, qPrintable("no 32x32 icon among " + sizes.join(' ')));
}

void TestXMainWindow::windowIsANormalTaskbarWindow()
{
    QFETCH(QStringList, arguments);
    const XWindow w = window(arguments);
    QVERIFY(w);
    const QStringList types = atomProperty(w, "_NET_WM_WINDOW_TYPE");
    QVERIFY2(!types.isEmpty() && types.front() == "_NET_WM_WINDOW_TYPE_NORMAL",
            qPrintable(types.join(' ')));
    const QStringList states = atomProperty(w, "_NET_WM_STATE");
    QVERIFY2(!states.contains("_NET_WM_STATE_SKIP_TASKBAR"), qPrintable(states.join(' ')));
    QCOMPARE(transientFor(w), XWindow(0));
}

void TestXMainWindow::everyPictureShowsPixelExactAtItsPlace()
{
    QFETCH(QStringList, arguments);
    const XWindow w = window(arguments);
    QVERIFY(w);
    QString why;
    QVERIFY2(showInFront(w, &why), qPrintable(why));
}

void TestXMainWindow::hiddenImagesAppearNowhere()
{
    QFETCH(QStringList, arguments);
    const XWindow w = window(arguments);
    QVERIFY(w);
    QString why;
    QVERIFY2(showInFront(w, &why), qPrintable(why));
    const QImage seen = clientPixels(w);
    // The README's picture of the game is this very screenshot, with the window's frame.
    const QString screenshotPath = qEnvironmentVariable("KLURVA_SCREENSHOT");
    if (!screenshotPath.isEmpty() && arguments.isEmpty())
        QVERIFY(screenPixels(clientRect(w).adjusted(-1, -20, 1, 1)).save(screenshotPath));
    int checkable = 0;
    for (const PlacedPicture &p : hidden) {
        // Only where the picture, shown, would change a pixel could it be caught.
        const QImage shownThere = composite(ground, { p });
        const QRect inside = p.rect & seen.rect();
        int wouldShow = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (qAlpha(p.picture.pixel(QPoint(x, y) - p.rect.topLeft())) == 255
                        && shownThere.pixel(x, y) != expected.pixel(x, y))
                    ++wouldShow;
        if (wouldShow > 0)
            ++checkable;
        const Difference d = x_probe::compare(seen, expected, inside, p.name);
        QVERIFY2(d.count == 0, qPrintable(d.firstFew));
    }
    // imgRad(0) and the six colour stores lie, in part, inside the client area.
    QCOMPARE(checkable, 7);
}

void TestXMainWindow::marksOptionLeavesAPictureUnmarked()
{
    const XWindow w = window({ "--marks" });
    QVERIFY(w);
    QString why;
    QVERIFY2(showInFront(w, &why, visibleMarked, expectedMarked), qPrintable(why));
    const QString screenshotPath = qEnvironmentVariable("KLURVA_SCREENSHOT_MARKS");
    if (!screenshotPath.isEmpty())
        QVERIFY(screenPixels(clientRect(w).adjusted(-1, -20, 1, 1)).save(screenshotPath));
}

void TestXMainWindow::qtOptionOpensAWindow()
{
    QFETCH(QStringList, arguments);
    QProcess game;
    game.start(KLURVA_BINARY, arguments);
    QVERIFY(game.waitForStarted());
    const qint64 pid = game.processId();
    QVERIFY(game.waitForFinished(10000));
    QCOMPARE(game.exitCode(), 2);
    QCOMPARE(QString::fromLocal8Bit(game.readAllStandardError()),
            "klurva: unknown option '" + arguments.first()
                    + "' (klurva --help lists the options)\n");
    QVERIFY(game.readAllStandardOutput().isEmpty());
    QVERIFY(managedWindowsOf(pid).isEmpty());
}

void TestXMainWindow::missingDisplayEndsWithTheGamesMessageNotAnAbort()
{
    QProcess game;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    game.setProcessEnvironment(environment);
    game.start(KLURVA_BINARY, {});
    QVERIFY(game.waitForFinished(10000));
    const QString errors = QString::fromLocal8Bit(game.readAllStandardError());
    QCOMPARE(errors, QString("klurva: no X display (DISPLAY is not set).\n"));
    QVERIFY2(game.exitStatus() == QProcess::NormalExit, "ended by a signal");
    QCOMPARE(game.exitCode(), 1);
}

void TestXMainWindow::keepsItsSizeWhateverItIsAsked_data()
{
    addStretchRequestRows();
}

void TestXMainWindow::keepsItsSizeWhateverItIsAsked()
{
    QFETCH(QStringList, states);
    const XWindow w = window({});
    QVERIFY(w);
    QFETCH(int, times);
    QString why;
    QVERIFY2(stretchAgainAndAgain(w, states, QSize(900, 600), times, ClientSize, &why),
            qPrintable(why));
    const QStringList now = atomProperty(w, "_NET_WM_STATE");
    for (const char *stretched : { "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
                 "_NET_WM_STATE_FULLSCREEN" })
        QVERIFY2(!now.contains(stretched), qPrintable(now.join(' ')));
    // And what the player sees is the board as it was.
    QVERIFY2(showInFront(w, &why), qPrintable(why));
}

QTEST_MAIN(TestXMainWindow)
#include "test_x_main_window.moc"
