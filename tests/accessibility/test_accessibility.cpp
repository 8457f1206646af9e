// What a screen reader hears: Swedish names, and descriptions that follow the game's state.
#include "support/form_driver.h"

#include <QAccessible>
#include <QTest>

using namespace form_driver;

namespace {

QString spoken(QWidget *widget, QAccessible::Text what)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(what) : QString("(no interface)");
}
QString nameOf(QWidget *w)
{
    return spoken(w, QAccessible::Name);
}
QString descriptionOf(QWidget *w)
{
    return spoken(w, QAccessible::Description);
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    // A control without a name is a blank to a blind player.
    void everyControlAPlayerUsesHasASwedishName_data();
    void everyControlAPlayerUsesHasASwedishName();
    // A palette ball must say whether its colour is on, and whether it is the one picked.
    void paletteBallTellsOnOffAndPicked();
    // A hole must say which ball it holds, or that it is empty, as the board shows it.
    void holeTellsItsBall();
    // After "OK" the row must tell its black and white pegs, as the pegs show.
    void rowTellsItsPegs();
    // A scored row with no hit must not read as a row not yet scored, in its name or its pegs.
    void rowWithoutAHitIsScored_data();
    void rowWithoutAHitIsScored();
    // The revealed secret must be readable, not only visible.
    void secretRowWindowTellsItsBalls();
    // Read at every return from the secret-row window, the description would be heard at
    // every game: it tells what the game is until the first game starts, then nothing.
    void mainWindowIsDescribedUntilTheFirstGame();
    // A disabled button must be reported as unavailable.
    void disabledButtonIsUnavailable();
    // Frames are named by their captions, windows by their titles without the blanks.
    void framesAndWindowsAreNamed_data();
    void framesAndWindowsAreNamed();
    // The hidden store images and the circles beyond the client area are not met by anyone.
    void onlyWhatAPlayerMeetsIsInTheTree();
    // While its window is hidden, the secret row is in no name and no description.
    void hiddenSecretRowSaysNothing();
};

void TestAccessibility::everyControlAPlayerUsesHasASwedishName_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("name");
    QTest::newRow("red ball") << "imgPlopp(1)"
                              << "Färg röd, F1, på";
    QTest::newRow("orange ball") << "imgPlopp(5)"
                                 << "Färg orange, F5, på";
    QTest::newRow("first hole") << "imgRad(1)"
                                << "Rad 1, plats 1, tomt hål";
    QTest::newRow("last hole") << "imgRad(48)"
                               << "Rad 12, plats 4, tomt hål";
    QTest::newRow("a key-peg spot") << "imgKoll(7)"
                                    << "Rad 2, stift 3, ej bedömd";
    QTest::newRow("row frame") << "Frame1(3)"
                               << "Rad 3";
    QTest::newRow("black legend peg") << "imgStatus(2)"
                                      << "Svart stift";
    QTest::newRow("white legend peg") << "imgStatus(1)"
                                      << "Vitt stift";
    QTest::newRow("start") << "comStart"
                           << "Start";
    QTest::newRow("ok") << "comOK"
                        << "OK";
    QTest::newRow("reveal") << "Label4"
                            << "Visa mej raden";
    QTest::newRow("key label") << "Label3(2)"
                               << "F2";
}

void TestAccessibility::everyControlAPlayerUsesHasASwedishName()
{
    QFETCH(QString, object);
    QFETCH(QString, name);
    Board board;
    auto *widget = board.form->findChild<QWidget *>(object);
    QVERIFY(widget);
    QCOMPARE(nameOf(widget), name);
}

void TestAccessibility::paletteBallTellsOnOffAndPicked()
{
    Board board;
    QCOMPARE(descriptionOf(board.ball(3)), QString("på"));
    board.click(board.ball(3)); // before a game: switches yellow off
    QCOMPARE(descriptionOf(board.ball(3)), QString("av"));
    board.click(board.ball(3));
    board.start();
    board.finishScramble();
    board.pick(2);
    QCOMPARE(descriptionOf(board.ball(2)), QString("på, vald"));
    QCOMPARE(descriptionOf(board.ball(3)), QString("på"));
}

void TestAccessibility::holeTellsItsBall()
{
    Board board;
    board.start();
    board.finishScramble();
    QCOMPARE(descriptionOf(board.hole(2)), QString("tomt hål"));
    board.pick(4);
    board.click(board.hole(2));
    QCOMPARE(descriptionOf(board.hole(2)), QString("grön kula"));
    board.click(board.hole(2), Qt::RightButton);
    QCOMPARE(descriptionOf(board.hole(2)), QString("tomt hål"));
}

void TestAccessibility::rowTellsItsPegs()
{
    Board board;
    board.scriptSecret({ 1, 1, 2, 3 });
    board.start();
    board.finishScramble();
    QCOMPARE(descriptionOf(board.form->Frame1[1]), QString("ej bedömd"));
    board.placeRow({ 1, 2, 1, 1 }); // one black, two white
    board.click(board.form->comOK);
    QCOMPARE(descriptionOf(board.form->Frame1[1]), QString("en svart, två vita"));
    QCOMPARE(descriptionOf(board.form->imgKoll[1]), QString("svart stift, rätt färg, rätt plats"));
    QCOMPARE(descriptionOf(board.form->imgKoll[4]), QString("ingen träff"));
    QCOMPARE(nameOf(board.form->imgKoll[1]), QString("Rad 1, stift 1, svart"));
    QCOMPARE(nameOf(board.form->imgKoll[2]), QString("Rad 1, stift 2, vit"));
    QCOMPARE(nameOf(board.form->imgKoll[4]), QString("Rad 1, stift 4, ingen träff"));
    QCOMPARE(descriptionOf(board.form->Frame1[2]), QString("ej bedömd"));
}

void TestAccessibility::rowWithoutAHitIsScored_data()
{
    QTest::addColumn<std::vector<int>>("secret");
    QTest::addColumn<std::vector<int>>("guess");
    QTest::addColumn<QString>("pegs");
    QTest::newRow("no colour of the secret") << std::vector<int>{ 1, 1, 1,
        1 } << std::vector<int>{ 2, 3, 4, 5 } << "inga svarta, inga vita";
    QTest::newRow("one colour, wrong place") << std::vector<int>{ 2, 1, 1,
        1 } << std::vector<int>{ 3, 2, 3, 3 } << "inga svarta, en vit";
}

void TestAccessibility::rowWithoutAHitIsScored()
{
    QFETCH(std::vector<int>, secret);
    QFETCH(std::vector<int>, guess);
    QFETCH(QString, pegs);
    Board board;
    board.scriptSecret(secret);
    board.start();
    board.finishScramble();
    board.placeRow(guess);
    board.click(board.form->comOK);
    QCOMPARE(descriptionOf(board.form->Frame1[1]), pegs);
    QCOMPARE(nameOf(board.form->Frame1[1]), "Rad 1, " + pegs);
    QCOMPARE(nameOf(board.form->imgKoll[4]), QString("Rad 1, stift 4, ingen träff"));
    QCOMPARE(nameOf(board.form->Frame1[2]), QString("Rad 2"));
}

void TestAccessibility::secretRowWindowTellsItsBalls()
{
    Board board;
    board.scriptSecret({ 5, 4, 3, 2 });
    board.start();
    board.finishScramble();
    board.click(board.form->Label4);
    frmHjälp *window = board.form->secretRowWindow();
    QVERIFY(window);
    QCOMPARE(nameOf(window->imgHidden[1]), QString("Hemlig plats 1, orange kula"));
    QCOMPARE(nameOf(window), QString("Den hemliga raden"));
    // The line spoken as the window shows tells the colours; the window's description would
    // tell them a second time.
    QCOMPARE(descriptionOf(window), QString());
    QCOMPARE(descriptionOf(window->imgHidden[1]), QString("orange kula"));
    QCOMPARE(descriptionOf(window->imgHidden[4]), QString("blå kula"));
}

void TestAccessibility::mainWindowIsDescribedUntilTheFirstGame()
{
    Board board;
    QCOMPARE(descriptionOf(board.form.get()),
            QString("Gissa den hemliga raden. H läser tangenterna."));
    board.start();
    QCOMPARE(descriptionOf(board.form.get()), QString());
    board.finishScramble();
    board.click(board.form->Label4); // the game ends; the next one may begin
    QCOMPARE(descriptionOf(board.form.get()), QString());
}

void TestAccessibility::disabledButtonIsUnavailable()
{
    Board board;
    QAccessibleInterface *ok = QAccessible::queryAccessibleInterface(board.form->comOK);
    QAccessibleInterface *start = QAccessible::queryAccessibleInterface(board.form->comStart);
    QVERIFY(ok->state().disabled);
    QVERIFY(!start->state().disabled);
    QCOMPARE(ok->role(), QAccessible::Button);
}

void TestAccessibility::framesAndWindowsAreNamed_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::newRow("main window") << "frmKlurva"
                                 << "Klurva av Snurrebo" << int(QAccessible::Window);
    QTest::newRow("Kontroller") << "Frame1(0)"
                                << "Kontroller" << int(QAccessible::Grouping);
    QTest::newRow("Spelplan") << "Frame2"
                              << "Spelplan" << int(QAccessible::Grouping);
    QTest::newRow("Hjälp, inside Kontroller") << "Frame3"
                                              << "Hjälp" << int(QAccessible::Grouping);
    QTest::newRow("a hole of a closed row")
            << "imgRad(25)"
            << "Rad 7, plats 1, tomt hål" << int(QAccessible::Graphic);
}

void TestAccessibility::framesAndWindowsAreNamed()
{
    QFETCH(QString, object);
    QFETCH(QString, name);
    QFETCH(int, role);
    Board board;
    QWidget *widget = board.form->objectName() == object ? board.form.get()
                                                         : board.form->findChild<QWidget *>(object);
    QVERIFY(widget);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(int(iface->role()), role);
}

void TestAccessibility::onlyWhatAPlayerMeetsIsInTheTree()
{
    Board board;
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(board.form.get());
    // The two frames, then the two objects that carry the spoken lines, on no place on screen.
    QCOMPARE(window->childCount(), 4);
    QCOMPARE(window->child(0)->object(), board.form->Frame1[0]);
    QCOMPARE(window->child(1)->object(), board.form->Frame2);
    QCOMPARE(window->indexOfChild(window->child(1)), 1);
    for (int i = 2; i <= 3; ++i) {
        QCOMPARE(window->child(i)->role(), QAccessible::Client);
        QVERIFY(window->child(i)->state().invisible);
        QVERIFY(window->child(i)->rect().isEmpty());
        QCOMPARE(window->indexOfChild(window->child(i)), i);
    }
    QCOMPARE(window->indexOfChild(QAccessible::queryAccessibleInterface(board.form->imgFärg[1])),
            -1);
    QAccessibleInterface *row = QAccessible::queryAccessibleInterface(board.form->Frame1[4]);
    QCOMPARE(row->childCount(), 8);
}

void TestAccessibility::hiddenSecretRowSaysNothing()
{
    Board board;
    board.scriptSecret({ 5, 4, 3, 2 });
    board.start();
    board.tick();
    frmHjälp *window = board.form->secretRowWindow();
    QVERIFY(window && window->isVisible());
    QAccessibleInterface *dialog = QAccessible::queryAccessibleInterface(window);
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->childCount(), 6); // the four balls, then the two spoken lines
    QCOMPARE(dialog->child(3)->object(), window->imgHidden[4]);
    QCOMPARE(dialog->child(4)->role(), QAccessible::Client);
    QCOMPARE(dialog->text(QAccessible::Description), QString("blandas")); // not each random ball
    QCOMPARE(nameOf(window->imgHidden[2]), QString("Hemlig plats 2"));
    board.finishScramble();
    QVERIFY(!window->isVisible());
    QCOMPARE(dialog->childCount(), 0);
    QCOMPARE(dialog->text(QAccessible::Name), QString("Den hemliga raden"));
    QCOMPARE(dialog->text(QAccessible::Description), QString());
    for (int i = 1; i <= 4; ++i) {
        QCOMPARE(nameOf(window->imgHidden[i]), QStringLiteral("Hemlig plats %1").arg(i));
        QCOMPARE(descriptionOf(window->imgHidden[i]), QString());
    }
    board.click(board.form->Label4);
    QCOMPARE(descriptionOf(window), QString());
    QCOMPARE(nameOf(window->imgHidden[1]), QString("Hemlig plats 1, orange kula"));
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
