// The command line: what each option asks for, read without Qt, and what the program itself
// answers with no display at all: the help and the version on stdout with status 0, an unknown
// option named on one line of stderr with status 2, and no window.
#include "app/command_line.h"

#include <QProcess>
#include <QTest>

#include <vector>

namespace {

using Answer = CommandLine::Answer;

CommandLine read(const QStringList &arguments)
{
    std::vector<QByteArray> bytes{ "klurva" };
    for (const QString &argument : arguments)
        bytes.push_back(argument.toUtf8());
    std::vector<const char *> argv;
    for (const QByteArray &b : bytes)
        argv.push_back(b.constData());
    return readCommandLine(int(argv.size()), argv.data());
}

struct Run
{
    int status = -1;
    QString out, err;
};

// The program, run with no display and no Qt platform to fall back on.
Run runWithoutDisplay(const QStringList &arguments)
{
    QProcess game;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(name);
    game.setProcessEnvironment(environment);
    game.start(KLURVA_BINARY, arguments);
    if (!game.waitForFinished(10000) || game.exitStatus() != QProcess::NormalExit)
        return {};
    return { game.exitCode(), QString::fromUtf8(game.readAllStandardOutput()),
        QString::fromUtf8(game.readAllStandardError()) };
}

} // namespace

Q_DECLARE_METATYPE(Answer)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void optionReadWrongly_data();
    void optionReadWrongly();
    void programAnswersWrongly_data();
    void programAnswersWrongly();
};

void TestCommandLine::optionReadWrongly_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("marks");
    QTest::addColumn<QString>("text"); // the start of what is printed
    QTest::newRow("nothing") << QStringList() << Answer::Play << false << QString();
    QTest::newRow("--marks") << QStringList{ "--marks" } << Answer::Play << true << QString();
    QTest::newRow("--marks twice")
            << QStringList{ "--marks", "--marks" } << Answer::Play << true << QString();
    QTest::newRow("--help") << QStringList{ "--help" } << Answer::Help << false
                            << "Usage: klurva [OPTION]\n";
    QTest::newRow("-h") << QStringList{ "-h" } << Answer::Help << false
                        << "Usage: klurva [OPTION]\n";
    QTest::newRow("--version") << QStringList{ "--version" } << Answer::Version << false
                               << "klurva " KLURVA_VERSION "\n";
    QTest::newRow("--help before --version")
            << QStringList{ "--help", "--version" } << Answer::Help << false << "Usage:";
    QTest::newRow("--marks --version")
            << QStringList{ "--marks", "--version" } << Answer::Version << false << "klurva ";
    // An unknown option is refused wherever it stands, so that a typing error never starts a
    // game or hides behind an answer.
    QTest::newRow("unknown") << QStringList{ "--colours" } << Answer::Refuse << false
                             << "klurva: unknown option '--colours' (klurva --help lists the "
                                "options)\n";
    QTest::newRow("unknown after --help") << QStringList{ "--help", "-x" } << Answer::Refuse
                                          << false << "klurva: unknown option '-x'";
    QTest::newRow("unknown after --marks") << QStringList{ "--marks", "marks" } << Answer::Refuse
                                           << false << "klurva: unknown option 'marks'";
    QTest::newRow("an option of Qt's") << QStringList{ "-platform", "offscreen" } << Answer::Refuse
                                       << false << "klurva: unknown option '-platform'";
    QTest::newRow("an abbreviation") << QStringList{ "--mark" } << Answer::Refuse << false
                                     << "klurva: unknown option '--mark'";
}

void TestCommandLine::optionReadWrongly()
{
    QFETCH(QStringList, arguments);
    QFETCH(Answer, answer);
    QFETCH(bool, marks);
    QFETCH(QString, text);
    const CommandLine line = read(arguments);
    QCOMPARE(line.answer, answer);
    if (answer == Answer::Play)
        QCOMPARE(line.marks, marks);
    QVERIFY2(QString::fromStdString(line.text).startsWith(text), line.text.c_str());
    QCOMPARE(line.text.empty(), answer == Answer::Play);
    if (answer == Answer::Refuse)
        QCOMPARE(QString::fromStdString(line.text).count('\n'), 1);
}

void TestCommandLine::programAnswersWrongly_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("out"); // lines stdout must hold
    QTest::addColumn<QString>("err"); // all of stderr; for a start, how it begins
    QTest::newRow("--help") << QStringList{ "--help" } << 0
                            << QStringList{ "Usage: klurva [OPTION]",
                                   "  --marks    start with the colours' marks on the balls",
                                   "  -h, --help print this help and end",
                                   "  --version  print the version and end" }
                            << QString();
    QTest::newRow("--version") << QStringList{ "--version" } << 0
                               << QStringList{ "klurva " KLURVA_VERSION } << QString();
    QTest::newRow("unknown") << QStringList{ "--frobnicate" } << 2 << QStringList()
                             << "klurva: unknown option '--frobnicate' (klurva --help lists the "
                                "options)\n";
    // Without a display, the option that plays goes on to the start's own checks, which end
    // it with their reason.
    QTest::newRow("--marks") << QStringList{ "--marks" } << 1 << QStringList() << "klurva: ";
}

void TestCommandLine::programAnswersWrongly()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QStringList, out);
    QFETCH(QString, err);
    const Run run = runWithoutDisplay(arguments);
    QCOMPARE(run.status, status);
    if (status == 1) {
        QVERIFY2(run.err.startsWith(err) && !run.err.contains("option"), qPrintable(run.err));
    } else {
        QCOMPARE(run.err, err);
    }
    const QStringList lines = run.out.split('\n');
    for (const QString &line : out)
        QVERIFY2(lines.contains(line), qPrintable(line + " missing from:\n" + run.out));
    if (out.isEmpty())
        QCOMPARE(run.out, QString());
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
