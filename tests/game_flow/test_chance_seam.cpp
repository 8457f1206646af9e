// The window's own chance: re-seeded from the clock before every draw, and still varied when
// the clock stands still between draws.
#include "support/form_driver.h"

#include <QSet>
#include <QTest>

class TestChanceSeam : public QObject
{
    Q_OBJECT

private slots:
    // Several draws fall within one clock reading; if a re-seed restarted the sequence, all
    // four balls of a secret would be one colour, and every game the same.
    void frozenClockStillGivesVariedSecrets();
    // The clock must be read afresh for every single draw.
    void everyDrawReadsTheClock();
};

void TestChanceSeam::frozenClockStillGivesVariedSecrets()
{
    frmKlurva form;
    form.Timer1.driveByHand();
    form.readClock = [] { return std::uint64_t(1234567); };
    QSet<double> fractions;
    for (int i = 0; i < 200; ++i) {
        const double f = form.drawFraction();
        QVERIFY(f >= 0.0 && f < 1.0);
        fractions.insert(f);
    }
    QCOMPARE(fractions.size(), 200);

    QSet<QString> secrets;
    int oneColourSecrets = 0;
    for (int game = 0; game < 40; ++game) {
        form.comStart_Click();
        const GameState &s = form.state();
        secrets.insert(QStringLiteral("%1%2%3%4")
                               .arg(s.secret[1])
                               .arg(s.secret[2])
                               .arg(s.secret[3])
                               .arg(s.secret[4]));
        oneColourSecrets += s.secret[1] == s.secret[2] && s.secret[2] == s.secret[3]
                && s.secret[3] == s.secret[4];
        form.Label4_Click();
    }
    QVERIFY(secrets.size() > 30);
    QVERIFY(oneColourSecrets < 5);
}

void TestChanceSeam::everyDrawReadsTheClock()
{
    frmKlurva form;
    form.Timer1.driveByHand();
    int readings = 0;
    form.readClock = [&readings] { return std::uint64_t(++readings); };
    form.comStart_Click();
    QVERIFY(readings >= 4); // one per position, more where a draw was of a colour that is off
    const int afterSecret = readings;
    form.Timer1_Timer();
    QCOMPARE(readings - afterSecret, 4); // the four balls of one tick
    form.Label4_Click();
}

QTEST_MAIN(TestChanceSeam)
#include "test_chance_seam.moc"
