// The names a Windows screen reader reads on the board, through UI Automation's own client
// calls (UiaNodeFromHandle, UiaNavigate, UiaGetPropertyValue) on the real main window: every
// control, the 48 holes and their key-peg spots, and what they say once balls are in them.
//
// The client runs in this process, on the GUI thread, and that thread is in COM's
// multithreaded apartment. Under Wine 8 nothing else answers below the window: Qt's provider
// asks for COM threading, so Wine calls it through the GUI thread's single-threaded
// apartment, by a posted message; yet Wine hands each new element to a thread of its own with
// SendMessage from that same GUI thread, and that thread asks the element for its runtime id
// through the apartment the GUI thread is blocked in. A client in another process, or on
// another thread, or on the GUI thread of a single-threaded apartment, waits for ever; in
// the multithreaded apartment every call is direct.
#include "support/form_driver.h"
#include "support/uia_client.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

using form_driver::Board;

namespace {

const char *const ColourWords[] = { "grå", "röd", "blå", "gul", "grön", "orange" };

// A walk that gets no answer would hold the whole suite until its timeout: past this bound
// the test ends, saying where it was left waiting.
constexpr DWORD WalkBoundMs = 60000;

DWORD WINAPI endUnanswered(void *walked)
{
    if (WaitForSingleObject(walked, WalkBoundMs) == WAIT_TIMEOUT) {
        std::fputs("test_uia_names: UI Automation gave no answer below the board\n", stderr);
        std::fflush(stderr);
        ExitProcess(3);
    }
    return 0;
}

QStringList namesRead(const frmKlurva *form)
{
    const HANDLE walked = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const HANDLE guard = CreateThread(nullptr, 0, endUnanswered, walked, 0, nullptr);
    uia_client::Uia uia;
    if (!uia_client::loadUia(uia))
        qFatal("uiautomationcore.dll lacks a client call");
    QStringList names;
    for (const std::string &name :
            uia_client::namesInWindow(uia, reinterpret_cast<HWND>(form->winId())))
        names << QString::fromStdString(name);
    SetEvent(walked);
    WaitForSingleObject(guard, INFINITE);
    CloseHandle(guard);
    CloseHandle(walked);
    return names;
}

// A row and what is in it, in the tree's order: the row, its four holes, its four spots.
QStringList rowNames(
        int row, const QString &rowName, const QStringList &holes, const QStringList &spots)
{
    QStringList names{ rowName };
    for (int p = 1; p <= 4; ++p)
        names << QStringLiteral("Rad %1, plats %2, %3").arg(row).arg(p).arg(holes[p - 1]);
    for (int p = 1; p <= 4; ++p)
        names << QStringLiteral("Rad %1, stift %2, %3").arg(row).arg(p).arg(spots[p - 1]);
    return names;
}

QStringList emptyRow(int row)
{
    const QStringList empty(4, QString::fromUtf8("tomt hål"));
    return rowNames(row, QStringLiteral("Rad %1").arg(row), empty,
            QStringList(4, QString::fromUtf8("ej bedömd")));
}

QStringList ballsNamed(const std::vector<int> &colours)
{
    QStringList balls;
    for (int c : colours)
        balls << QString::fromUtf8(ColourWords[c]) + QString::fromUtf8(" kula");
    return balls;
}

// The names below Spelplan: its twelve rows, row 1 as given.
QStringList boardNames(const QStringList &firstRow)
{
    QStringList names = firstRow;
    for (int row = 2; row <= 12; ++row)
        names << emptyRow(row);
    return names;
}

} // namespace

class TestUiaNames : public QObject
{
    Q_OBJECT

private slots:
    void everyControlNamedAtStart();
    void rowOneNamesWhatItHolds_data();
    void rowOneNamesWhatItHolds();
};

void TestUiaNames::everyControlNamedAtStart()
{
    Board board;
    QStringList expected{ "Klurva av Snurrebo", "Kontroller" };
    for (int c = 1; c <= 5; ++c)
        expected << QString::fromUtf8("Färg %1, F%2, på")
                            .arg(QString::fromUtf8(ColourWords[c]))
                            .arg(c)
                 << QStringLiteral("F%1").arg(c);
    expected << "OK"
             << "Start"
             << "Svart stift" << QString::fromUtf8("Rätt färg rätt plats") << "Vitt stift"
             << QString::fromUtf8("Rätt färg    fel plats") << QString::fromUtf8("Hjälp")
             << "Visa mej raden"
             << "Spelplan";
    expected << boardNames(emptyRow(1));

    const QStringList names = namesRead(board.form.get());

    QCOMPARE(names.filter(QRegularExpression("^Rad \\d+, plats \\d, ")).size(), 48);
    QCOMPARE(names, expected);
}

void TestUiaNames::rowOneNamesWhatItHolds_data()
{
    QTest::addColumn<std::vector<int>>("secret");
    QTest::addColumn<std::vector<int>>("guess");
    QTest::addColumn<bool>("scored");
    QTest::addColumn<QString>("rowName");
    QTest::addColumn<QStringList>("spots");
    const QStringList unscored(4, QString::fromUtf8("ej bedömd"));
    QTest::newRow("placed, not yet scored")
            << std::vector<int>{ 1, 1, 2, 3 } << std::vector<int>{ 4, 2, 5, 1 } << false << "Rad 1"
            << unscored;
    QTest::newRow("scored: one black, two white")
            << std::vector<int>{ 1, 1, 2, 3 } << std::vector<int>{ 1, 2, 1, 1 } << true
            << QString::fromUtf8("Rad 1, en svart, två vita")
            << QStringList{ "svart", "vit", "vit", QString::fromUtf8("ingen träff") };
    QTest::newRow("scored: the secret found")
            << std::vector<int>{ 3, 5, 4, 2 } << std::vector<int>{ 3, 5, 4, 2 } << true
            << QString::fromUtf8("Rad 1, fyra svarta. Rätt rad, du vann!")
            << QStringList(4, "svart");
}

void TestUiaNames::rowOneNamesWhatItHolds()
{
    QFETCH(std::vector<int>, secret);
    QFETCH(std::vector<int>, guess);
    QFETCH(bool, scored);
    QFETCH(QString, rowName);
    QFETCH(QStringList, spots);
    Board board;
    board.scriptSecret(secret);
    board.start();
    board.finishScramble();
    board.placeRow(guess);
    if (scored)
        board.click(board.form->comOK);

    const QStringList names = namesRead(board.form.get());

    const qsizetype spelplan = names.indexOf("Spelplan");
    QVERIFY(spelplan >= 0);
    QCOMPARE(names.mid(spelplan + 1), boardNames(rowNames(1, rowName, ballsNamed(guess), spots)));
}

int main(int argc, char **argv)
{
    // Before Qt's platform enters the single-threaded apartment: see the top of this file.
    const HRESULT entered = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (FAILED(entered))
        qFatal("CoInitializeEx(COINIT_MULTITHREADED) failed: %lx", static_cast<long>(entered));
    // Qt's own OleInitialize then fails, which only drag and drop and the clipboard need.
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true); // as QTEST_MAIN has it
    TestUiaNames test;
    const int failures = QTest::qExec(&test, argc, argv);
    CoUninitialize();
    return failures;
}

#include "test_uia_names.moc"
