// What a screen reader is told after each key, word for word, as a Swedish player hears it:
// the lines caught as the game hands them to the accessibility layer, with the clock under the
// test's control.
#include "support/form_driver.h"

#include "main_window/row_pegs.h"
#include "speech/swedish_words.h"

#include <QAccessible>
#include <QApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <chrono>

using namespace form_driver;

namespace {

// The lines spoken since the last take, read as a screen reader reads them: the name of the
// object its attention is sent to.
QStringList heardLines;
// The window each line of the last take came from.
QList<QObject *> heardFrom;
// The windows for the lines not yet taken. It grows in step with heardLines, one entry per line,
// and becomes heardFrom at the next take.
QList<QObject *> windowsSpeaking;

// Qt calls this for each accessibility update while it is installed. Focus moving to an ordinary
// control is dropped: only focus sent to a voice is a spoken line. Both lists grow together or not
// at all, so index n in one belongs to index n in the other.
void catchLine(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::Focus || !isSpokenLineVoice(event->object()))
        return;
    if (QAccessibleInterface *voice = QAccessible::queryAccessibleInterface(event->object())) {
        heardLines << voice->text(QAccessible::Name);
        windowsSpeaking << event->object()->parent();
    }
}

// Each take replaces heardFrom, even when nothing was said, so a test that cares about the windows
// must read them before the next take, including the takes inside hear().
QStringList takeLines()
{
    QStringList lines;
    lines.swap(heardLines);
    // Cleared before the swap: otherwise the windows of the previous take would land in
    // windowsSpeaking and be counted with the next lines.
    heardFrom.clear();
    heardFrom.swap(windowsSpeaking);
    return lines;
}

// Signs that speech-dispatcher's Swedish table reads aloud at Orca's default punctuation level.
bool hasSpokenSign(const QString &text)
{
    // The dashes and the ellipsis are several bytes each in UTF-8, so they are decoded before
    // single characters are looked up. Full stop, comma and exclamation mark are not in the set,
    // as the sentences use them.
    static const QString signs = QString::fromUtf8(":;()+\"*=[]{}<>/#%&–—…");
    for (QChar c : text)
        if (signs.contains(c))
            return true;
    return false;
}

// A board with a screen reader listening, keys routed as a player's, and a clock in
// milliseconds that moves only when the test moves it.
struct HeardBoard : Board
{
    // Keys do not move it: two keys with no addition between them fall on the same instant.
    std::int64_t nowMs = 1'000'000;

    // The handler goes in before the window is activated, and whatever the activation says is
    // thrown away at the end, so a test starts with nothing heard.
    HeardBoard()
    {
        QAccessible::installUpdateHandler(catchLine);
        QAccessible::setActive(true);
        // Milliseconds are converted to steady_clock's own ticks, so 250 added to nowMs is 250 ms
        // whatever the tick's length. The lambda holds this, so the board has to stay where it was
        // built.
        form->readClock = [this] {
            using namespace std::chrono;
            return std::uint64_t(
                    duration_cast<steady_clock::duration>(milliseconds(nowMs)).count());
        };
        form->activateWindow();
        // This warning does not fail a test by itself: the pattern set in init() matches only the
        // message from hear().
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("the main window did not become active");
        takeLines();
    }
    // The handler is global to the process, not the board's. This body runs before Board is
    // destroyed, so nothing the form does while it goes away is caught.
    ~HeardBoard() { QAccessible::installUpdateHandler(nullptr); }

    // The lines one key brought, each checked for signs read aloud and for a capital first.
    QStringList hear(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // Leftovers from earlier keys go first, so the result holds only what was said while this
        // key was handled. Lines that come later, from the event loop, are left for the test to
        // take. The key is sent to the native window, not to a chosen widget, so focus decides who
        // gets it; the window must therefore already have a handle.
        takeLines();
        QTest::keyClick(window->windowHandle(), key, modifiers);
        const QStringList lines = takeLines();
        for (const QString &line : lines) {
            // isEmpty() has to be asked before front(), which must not be called on an empty
            // string. The wording of the warning is what init() looks for: change one and the
            // other must follow, or bad lines pass unnoticed.
            if (hasSpokenSign(line) || line.isEmpty() || !line.front().isUpper())
                qWarning("a line as a screen reader would not speak it: %s", qPrintable(line));
        }
        return lines;
    }
    // Exactly one line comes back as it is. None gives "()" and two give "(a | b)", so a
    // comparison with a plain line fails and shows all that was heard.
    QString heard(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        const QStringList lines = hear(form.get(), key, modifiers);
        return lines.size() == 1 ? lines.front() : "(" + lines.join(" | ") + ")";
    }
    // Colours are numbered from 1: red, blue, yellow, green, orange, so { 3, 1, 4, 2 } is yellow,
    // red, green, blue. The scramble's own lines are dropped before returning.
    void startPlaying(std::vector<int> secret)
    {
        scriptSecret(std::move(secret));
        start();
        finishScramble();
        takeLines();
    }
    // The row put with the keys, then "OK"; returns what "OK" was answered with.
    QString scoreRow(const std::vector<int> &colours)
    {
        // Needs four colours from 1 to 5. Orange (5) for place 2 becomes F1 + 5 - 1 = F5, then the
        // key 2.
        for (int p = 1; p <= 4; ++p) {
            heard(Qt::Key(Qt::Key_F1 + colours[p - 1] - 1));
            heard(Qt::Key(Qt::Key_0 + p));
        }
        return heard(Qt::Key_Return);
    }
    frmHjälp *secretRow() const { return form->secretRowWindow(); }
};

} // namespace

// Tests that play a game build their own HeardBoard, while the caught lines are shared by the
// whole program; init() empties them before each test and each row of data.
class TestSpokenLines : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        takeLines();
        // Set anew each time, because QTest forgets these patterns when a test function ends.
        QTest::failOnWarning(QRegularExpression("as a screen reader would not speak it"));
    }
    // Counts said as words, in agreement, the same in the pegs' names and the lines.
    void pegsAreCountedInWords_data();
    void pegsAreCountedInWords();
    void sentencesStartWithACapitalAndEndWithAStop_data();
    void sentencesStartWithACapitalAndEndWithAStop();
    // After "OK", the news alone.
    void okOnAnOrdinaryRowSaysOnlyThePegs();
    void okOnRow12AgainSaysSo();
    void aWinIsHeardFirst();
    // Every key answers truly.
    void functionKeysWithAButtonFocusedSayWhatWorks_data();
    void functionKeysWithAButtonFocusedSayWhatWorks();
    void keysThatDoNothingSayWhatToUse_data();
    void keysThatDoNothingSayWhatToUse();
    void duringTheScrambleKeysAreAnsweredAtMostFourTimesASecond();
    void duringTheScrambleHelpReviewAndMarksWork();
    void otherKeysInTheSecretRowWindowSayHowToLeave();
    // An emptied hole is said by its place in the row, not by its number on the board.
    void anEmptiedHoleIsSaidByItsPlace_data();
    void anEmptiedHoleIsSaidByItsPlace();
    // The review, row by row.
    void rWalksBackThroughTheScoredRows();
    void ctrlRReadsTheBoardAndShiftRTheOpenRow();
    void row12AgainReadsAsItsHolesAreNamed();
    void noNameSaysASignAloud();
};

// One peg takes the singular, "vit", and the other counts the plural, "vita". Zero is said as
// "inga", except that four black leave no room for a white peg and the white half is left out.
void TestSpokenLines::pegsAreCountedInWords_data()
{
    QTest::addColumn<int>("black");
    QTest::addColumn<int>("white");
    QTest::addColumn<QString>("said");
    QTest::newRow("none") << 0 << 0 << "inga svarta, inga vita";
    QTest::newRow("one white") << 0 << 1 << "inga svarta, en vit";
    QTest::newRow("one black, two white") << 1 << 2 << "en svart, två vita";
    QTest::newRow("three and one") << 3 << 1 << "tre svarta, en vit";
    QTest::newRow("two and two") << 2 << 2 << "två svarta, två vita";
    QTest::newRow("four white") << 0 << 4 << "inga svarta, fyra vita";
    QTest::newRow("four black") << 4 << 0 << "fyra svarta";
}

// The counts are put straight into the struct, so the wording is tested without a game.
void TestSpokenLines::pegsAreCountedInWords()
{
    QFETCH(int, black);
    QFETCH(int, white);
    QFETCH(QString, said);
    RowPegs pegs;
    pegs.black = black;
    pegs.white = white;
    pegs.scored = 4;
    QCOMPARE(pegsSaid(pegs), said);
}

void TestSpokenLines::sentencesStartWithACapitalAndEndWithAStop_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("plain") << "blå släppt"
                           << "Blå släppt.";
    QTest::newRow("stop kept") << "rad 2 öppen."
                               << "Rad 2 öppen.";
    QTest::newRow("exclamation kept") << "du vann!"
                                      << "Du vann!";
    // The capital must work beyond ASCII too.
    QTest::newRow("å") << "åtta"
                       << "Åtta.";
    // Nothing to say stays nothing, rather than becoming a lone full stop.
    QTest::newRow("empty") << ""
                           << "";
}

void TestSpokenLines::sentencesStartWithACapitalAndEndWithAStop()
{
    QFETCH(QString, text);
    QFETCH(QString, sentence);
    QCOMPARE(asSentence(text), sentence);
}

void TestSpokenLines::okOnAnOrdinaryRowSaysOnlyThePegs()
{
    HeardBoard board;
    board.startPlaying({ 1, 2, 3, 4 });
    // Against 1 2 3 4, the 1 is in place (black), the 3 belongs at place 3 but lies at 2 (white),
    // and the 5s are not in the secret. In the third row below all four colours are right and all
    // misplaced.
    QCOMPARE(board.scoreRow({ 1, 3, 5, 5 }), QString("En svart, en vit."));
    QCOMPARE(board.scoreRow({ 5, 5, 5, 5 }), QString("Inga svarta, inga vita."));
    QCOMPARE(board.scoreRow({ 2, 1, 4, 3 }), QString("Inga svarta, fyra vita."));
    // Three rows of four holes are behind: 3 * 4 = 12.
    QCOMPARE(board.state().rowBase, 12);
}

// Eleven rows of orange, which the secret lacks, bring the game to row 12. A miss there does not
// end the game: the same row opens again, and each further miss says so. The unmatched reds of the
// secret give no white, since no red is left over in the guess.
void TestSpokenLines::okOnRow12AgainSaysSo()
{
    HeardBoard board;
    board.startPlaying({ 1, 1, 1, 1 });
    for (int row = 1; row <= 11; ++row)
        board.scoreRow({ 5, 5, 5, 5 });
    QCOMPARE(board.scoreRow({ 1, 1, 5, 5 }), QString("Två svarta, inga vita. Rad 12 igen."));
    QCOMPARE(board.scoreRow({ 1, 1, 1, 5 }), QString("Tre svarta, inga vita. Rad 12 igen."));
}

void TestSpokenLines::aWinIsHeardFirst()
{
    HeardBoard board;
    board.startPlaying({ 3, 1, 4, 2 });
    board.scoreRow({ 5, 5, 5, 5 });
    // Not scoreRow(): it answers through heard(), which would fold several lines into one string,
    // and here the order of the lines is the point.
    for (int p = 1; p <= 4; ++p) {
        board.heard(Qt::Key(Qt::Key_F1 + std::vector<int>{ 3, 1, 4, 2 }[p - 1] - 1));
        board.heard(Qt::Key(Qt::Key_0 + p));
    }
    const QStringList lines = board.hear(board.form.get(), Qt::Key_Return);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.front(), QString("Du vann!"));
    QCOMPARE(heardFrom.value(0), static_cast<QObject *>(board.form.get()));
    // The secret row follows from its own window once that window is active.
    QStringList after = lines.mid(1);
    QList<QObject *> from;
    // The macro evaluates its condition more than once and each take empties the lists, so the
    // results are added up rather than assigned. takeLines() comes first because it refills
    // heardFrom. Windows are gathered from these later takes only, so a secret row spoken already
    // during Return would fail the last comparison.
    QTRY_VERIFY_WITH_TIMEOUT((after += takeLines(), from += heardFrom, !after.isEmpty()), 3000);
    QCOMPARE(after, QStringList{ "Raden var gul, röd, grön, blå." });
    QCOMPARE(from, QList<QObject *>{ board.secretRow() });
}

// Before a game Alt 1 switches red on or off, so the answer depends on red's state; in a game it
// picks red instead. Enter is mentioned only with Start focused.
void TestSpokenLines::functionKeysWithAButtonFocusedSayWhatWorks_data()
{
    QTest::addColumn<bool>("inAGame");
    QTest::addColumn<bool>("redOn");
    QTest::addColumn<QString>("said");
    QTest::newRow("before a game")
            << false << true << "En knapp har fokus. Alt 1 slår av röd. Enter trycker på Start.";
    QTest::newRow("red off") << false << false
                             << "En knapp har fokus. Alt 1 slår på röd. Enter trycker på Start.";
    QTest::newRow("in a game") << true << true << "En knapp har fokus. Alt 1 väljer röd.";
}

void TestSpokenLines::functionKeysWithAButtonFocusedSayWhatWorks()
{
    QFETCH(bool, inAGame);
    QFETCH(bool, redOn);
    QFETCH(QString, said);
    HeardBoard board;
    if (!redOn)
        QCOMPARE(board.heard(Qt::Key_1, Qt::AltModifier), QString("Röd av."));
    if (inAGame) {
        board.startPlaying({ 1, 1, 1, 1 });
        // This also leaves blue (2) as the picked colour, which the last check relies on.
        board.placeRow({ 2, 2, 2, 2 }); // "OK" can now take the focus
        QVERIFY(QTest::qWaitForWindowActive(board.form.get()));
        board.form->comOK->setFocus();
    }
    QTRY_VERIFY(
            QApplication::focusWidget() == (inAGame ? board.form->comOK : board.form->comStart));
    QCOMPARE(board.heard(Qt::Key_F1), said);
    // F1 only explained itself: had it picked red, this would be 1 in a game.
    QCOMPARE(board.state().pickedColour, inAGame ? 2 : 0);
}

// The advice follows the state: with no colour picked it names F1 to F5, with one picked the
// places 1 to 4. Digits above 4 get the number of holes either way.
void TestSpokenLines::keysThatDoNothingSayWhatToUse_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QString>("said");
    QTest::newRow("left") << int(Qt::Key_Left) << false
                          << "Pilarna gör inget. Välj en färg med F1 till F5.";
    QTest::newRow("down, a colour picked")
            << int(Qt::Key_Down) << true << "Pilarna gör inget. Lägg färgen med 1 till 4.";
    QTest::newRow("space") << int(Qt::Key_Space) << true
                           << "Mellanslag gör inget. Lägg färgen med 1 till 4.";
    QTest::newRow("5") << int(Qt::Key_5) << true << "Raden har fyra hål, 1 till 4.";
    QTest::newRow("9") << int(Qt::Key_9) << false << "Raden har fyra hål, 1 till 4.";
    QTest::newRow("tab") << int(Qt::Key_Tab) << false
                         << "Ingen knapp att gå till. Välj en färg med F1 till F5.";
}

void TestSpokenLines::keysThatDoNothingSayWhatToUse()
{
    QFETCH(int, key);
    QFETCH(bool, picked);
    QFETCH(QString, said);
    HeardBoard board;
    board.startPlaying({ 1, 1, 1, 1 });
    if (picked)
        board.heard(Qt::Key_F2);
    // With a button focused the answers would be others, as the test above shows for F1.
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QCOMPARE(board.heard(Qt::Key(key)), said);
    QCOMPARE(board.state().pegsPlaced, 0);
    QCOMPARE(board.state().pickedColour, picked ? 2 : 0);
}

void TestSpokenLines::duringTheScrambleKeysAreAnsweredAtMostFourTimesASecond()
{
    HeardBoard board;
    board.start();
    // One tick rather than finishScramble(): the scramble must still be running for all that
    // follows.
    board.tick();
    frmHjälp *window = board.secretRow();
    QVERIFY(window && window->isVisible());
    QTRY_VERIFY(window->isActiveWindow()); // keys reach it only then
    takeLines();
    const QStringList scrambling{ "Raden blandas." };
    QCOMPARE(board.hear(window, Qt::Key_X), scrambling);
    QCOMPARE(heardFrom, QList<QObject *>{ window }); // the window that holds the focus speaks
    // At 249 ms the key is met with silence, at 249 + 1 = 250 ms the next is answered. The silent
    // key does not restart the wait; if it did, F1 would come 1 ms after it and be silent too.
    board.nowMs += 249;
    QCOMPARE(board.hear(window, Qt::Key_1), QStringList());
    board.nowMs += 1;
    QCOMPARE(board.hear(window, Qt::Key_F1), scrambling);
    board.nowMs += 250;
    QCOMPARE(board.hear(window, Qt::Key_Escape), scrambling);
    QVERIFY(window->isVisible()); // Escape waits for the scramble like any other key
    board.nowMs += 300;
    QCOMPARE(board.hear(window, Qt::Key_Return), scrambling);
    // The F1 above was answered but picked nothing, and Return did not cut the scramble short.
    QCOMPARE(board.state().pickedColour, 0);
    QVERIFY(board.form->Timer1.isEnabled());
}

void TestSpokenLines::duringTheScrambleHelpReviewAndMarksWork()
{
    HeardBoard board;
    board.start();
    board.tick();
    frmHjälp *window = board.secretRow();
    QVERIFY(window);
    QTRY_VERIFY(window->isActiveWindow());
    // The clock stands still through these four keys, so real answers are not held to the four a
    // second that "Raden blandas." is.
    QCOMPARE(board.hear(window, Qt::Key_M), QStringList{ "Märken på." });
    QVERIFY(board.form->marksShown());
    QCOMPARE(board.hear(window, Qt::Key_R), QStringList{ "Ingen rad bedömd." });
    QCOMPARE(board.hear(window, Qt::Key_R, Qt::ShiftModifier),
            QStringList{ "Rad 1 öppen. Tom, tom, tom, tom." });
    const QStringList help = board.hear(window, Qt::Key_H);
    QCOMPARE(help.size(), 1);
    QVERIFY(help.front().startsWith("Tangenterna. "));
}

void TestSpokenLines::otherKeysInTheSecretRowWindowSayHowToLeave()
{
    HeardBoard board;
    board.startPlaying({ 1, 1, 1, 1 });
    board.heard(Qt::Key_V);
    frmHjälp *window = board.secretRow();
    QVERIFY(window);
    // Hidden at the scramble's end, the row is shown again once the window manager has
    // withdrawn it, which a busy machine does not do at once.
    QTRY_VERIFY(window->isVisible());
    QTRY_VERIFY(window->isActiveWindow()); // keys reach it only then
    takeLines();
    // All four keys fall on the same instant and each is answered: the limit on answers during the
    // scramble does not apply here.
    for (Qt::Key key : { Qt::Key_X, Qt::Key_1, Qt::Key_F1, Qt::Key_Return }) {
        QCOMPARE(board.hear(window, key), QStringList{ "Escape stänger fönstret." });
        QCOMPARE(heardFrom, QList<QObject *>{ window });
    }
}

// Holes are numbered on through the board, so place 2 is hole 2 in row 1, 4 + 2 = 6 in row 2 and 6
// * 4 + 2 = 26 in row 7. The line must say 2 in each.
void TestSpokenLines::anEmptiedHoleIsSaidByItsPlace_data()
{
    QTest::addColumn<int>("rowsScored");
    QTest::newRow("row 1") << 0;
    QTest::newRow("row 2") << 1;
    QTest::newRow("row 7") << 6;
}

void TestSpokenLines::anEmptiedHoleIsSaidByItsPlace()
{
    QFETCH(int, rowsScored);
    HeardBoard board;
    board.startPlaying({ 1, 1, 1, 1 });
    for (int row = 1; row <= rowsScored; ++row)
        board.scoreRow({ 5, 5, 5, 5 });
    board.heard(Qt::Key_F3);
    QCOMPARE(board.heard(Qt::Key_2), QString("Gul på 2."));
    QCOMPARE(board.heard(Qt::Key_2, Qt::ControlModifier), QString("Plats 2 tom."));
}

// The time allowed runs from the latest R, not from the first: row 1 is read 2999 + 1000 = 3999 ms
// after row 3, yet the walk goes on. After "Inga fler rader." the next R starts over from the last
// scored row.
void TestSpokenLines::rWalksBackThroughTheScoredRows()
{
    HeardBoard board;
    board.startPlaying({ 1, 2, 3, 4 });
    QCOMPARE(board.heard(Qt::Key_R), QString("Ingen rad bedömd."));
    board.scoreRow({ 1, 5, 5, 5 });
    board.scoreRow({ 2, 1, 5, 5 });
    board.scoreRow({ 1, 2, 3, 3 });
    // The secret has one yellow, and the one at place 3 matches it; the second yellow has no
    // partner, so no white.
    const QString row3 = "Rad 3. Röd, blå, gul, gul. Tre svarta, inga vita.";
    const QString row2 = "Rad 2. Blå, röd, orange, orange. Inga svarta, två vita.";
    const QString row1 = "Rad 1. Röd, orange, orange, orange. En svart, inga vita.";
    QCOMPARE(board.heard(Qt::Key_R), row3);
    board.nowMs += 2999;
    QCOMPARE(board.heard(Qt::Key_R), row2);
    board.nowMs += 1000;
    QCOMPARE(board.heard(Qt::Key_R), row1);
    QCOMPARE(board.heard(Qt::Key_R), QString("Inga fler rader."));
    QCOMPARE(board.heard(Qt::Key_R), row3);
    board.nowMs += 3001; // too late to go on: the last scored row again
    QCOMPARE(board.heard(Qt::Key_R), row3);
    // Without this key the next R would go on to row 2.
    board.heard(Qt::Key_F1); // another key ends the walk back
    QCOMPARE(board.heard(Qt::Key_R), row3);
}

// Ctrl R reads from the oldest row down to the open one and ends with the very words that Shift R
// says alone.
void TestSpokenLines::ctrlRReadsTheBoardAndShiftRTheOpenRow()
{
    HeardBoard board;
    board.startPlaying({ 1, 2, 3, 4 });
    board.scoreRow({ 1, 5, 5, 5 });
    board.scoreRow({ 2, 1, 5, 5 });
    board.heard(Qt::Key_F4);
    board.heard(Qt::Key_3);
    const QString open = "Rad 3 öppen. Tom, tom, grön, tom.";
    QCOMPARE(board.heard(Qt::Key_R, Qt::ControlModifier),
            "Rad 1. Röd, orange, orange, orange. En svart, inga vita. "
            "Rad 2. Blå, röd, orange, orange. Inga svarta, två vita. "
                    + open);
    QCOMPARE(board.heard(Qt::Key_R, Qt::ShiftModifier), open);
}

void TestSpokenLines::row12AgainReadsAsItsHolesAreNamed()
{
    HeardBoard board;
    board.startPlaying({ 1, 1, 1, 1 });
    // The twelfth score opens row 12 again with its pegs still in place, so the three holes not
    // refilled read as orange, not as empty.
    for (int row = 1; row <= 12; ++row)
        board.scoreRow({ 5, 5, 5, 5 });
    board.heard(Qt::Key_F2);
    board.heard(Qt::Key_4);
    QCOMPARE(board.heard(Qt::Key_R, Qt::ShiftModifier),
            QString("Rad 12 öppen. Orange, orange, orange, blå."));
    QStringList names;
    // Row 12 is holes 11 * 4 + 1 = 45 to 12 * 4 = 48.
    for (int n = 45; n <= 48; ++n)
        names << QAccessible::queryAccessibleInterface(board.hole(n))->text(QAccessible::Name);
    QCOMPARE(names,
            QStringList({ "Rad 12, plats 1, orange kula", "Rad 12, plats 2, orange kula",
                    "Rad 12, plats 3, orange kula", "Rad 12, plats 4, blå kula" }));
}

// A scored row, a picked colour and the opened secret row window put varied names on the controls
// before they are all searched.
void TestSpokenLines::noNameSaysASignAloud()
{
    HeardBoard board;
    board.startPlaying({ 1, 2, 3, 4 });
    board.scoreRow({ 1, 2, 4, 3 });
    board.heard(Qt::Key_F2);
    board.heard(Qt::Key_V);
    QList<QObject *> objects{ board.form.get() };
    for (QWidget *w : board.form->findChildren<QWidget *>())
        objects << w;
    if (board.secretRow())
        for (QWidget *w : board.secretRow()->findChildren<QWidget *>())
            objects << w;
    // Counted so that the test cannot pass by finding few names or none to check.
    int named = 0;
    for (QObject *object : objects) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
        if (!iface)
            continue;
        const QString name = iface->text(QAccessible::Name);
        const QString description = iface->text(QAccessible::Description);
        named += !name.isEmpty();
        if (hasSpokenSign(name) || hasSpokenSign(description))
            QFAIL(qPrintable("read aloud as a sign: " + name + " / " + description));
    }
    QVERIFY(named > 100);
}

QTEST_MAIN(TestSpokenLines)
#include "test_spoken_lines.moc"
