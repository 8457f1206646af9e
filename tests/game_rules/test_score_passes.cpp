#include "game/score_passes.h"

#include <QtTest>

#include <algorithm>

Q_DECLARE_METATYPE(Colours)

namespace {

Colours row(std::uint8_t c1, std::uint8_t c2, std::uint8_t c3, std::uint8_t c4)
{
    return Colours{ 0, c1, c2, c3, c4, 0 };
}

// Colours as text, so a failing comparison shows the whole row.
QByteArray text(const Colours &colours)
{
    static const char names[] = "-RBYGO";
    QByteArray out;
    for (int i = 1; i <= 4; ++i)
        out += colours[i] <= ColourCount ? names[colours[i]] : '?';
    return out;
}

QByteArray text(const PegRow &pegs)
{
    QByteArray out;
    for (const Peg peg : pegs)
        out += peg == Peg::Black ? 'B' : peg == Peg::White ? 'W' : '.';
    return out;
}

} // namespace

class TestScorePasses : public QObject
{
    Q_OBJECT

private slots:
    // The worked example mixes an exact match with a colour that two positions want.
    void workedExampleScoresOneBlackThreeWhite();
    // The pairing pass leaves its reordering in the guess, and the row's display reads it.
    void workedExampleReordersGuessAndSettlesPairedPosition();

    // Crossed colours, repeated colours and misses each break a different careless pass.
    void knownRowsScoreRightCounts_data();
    void knownRowsScoreRightCounts();
    // Swapping the wrong pair or settling b instead of a leaves a different order.
    void crossedPairsEndInSecretOrder();

    // Any mistake in the passes' order or conditions shows up somewhere among all pairs.
    void everyPairScoresAsCountedIndependently();
    // Before a secret is drawn a row must score nothing rather than match the empty cells.
    void emptySecretScoresNothing();
    // Stale counts from the previous row must not leak into this one.
    void staleCountsAndFlagsAreReset();

    // The pegs are read off the board: order and kind must follow the counts exactly.
    void pegsPutBlacksFirstThenWhites();
};

void TestScorePasses::workedExampleScoresOneBlackThreeWhite()
{
    Colours guess = row(Red, Blue, Red, Red);
    Hits hits{};
    Flags settled{};
    scoreGuessPasses(guess, row(Red, Red, Blue, Yellow), hits, settled);
    QCOMPARE(int(hits[2]), 1);
    QCOMPARE(int(hits[1]), 3);
    QCOMPARE(text(pegsForHits(hits)), QByteArray("BWW."));
}

void TestScorePasses::workedExampleReordersGuessAndSettlesPairedPosition()
{
    Colours guess = row(Red, Blue, Red, Red);
    Hits hits{};
    Flags settled{};
    scoreGuessPasses(guess, row(Red, Red, Blue, Yellow), hits, settled);
    QCOMPARE(text(guess), QByteArray("RRBR"));
    QCOMPARE(settled[1], True);
    QCOMPARE(settled[2], True);
    // Position 3 holds blue only because of the swap at 2; it was never paired itself.
    QCOMPARE(settled[3], False);
    QCOMPARE(settled[4], False);
}

void TestScorePasses::knownRowsScoreRightCounts_data()
{
    QTest::addColumn<Colours>("secret");
    QTest::addColumn<Colours>("guess");
    QTest::addColumn<int>("places");
    QTest::addColumn<int>("matches");

    QTest::newRow("crossed pairs")
            << row(Red, Red, Blue, Blue) << row(Blue, Blue, Red, Red) << 0 << 4;
    QTest::newRow("one colour repeated in guess")
            << row(Red, Blue, Yellow, Green) << row(Red, Red, Red, Red) << 1 << 1;
    QTest::newRow("repeats on both sides")
            << row(Yellow, Yellow, Yellow, Orange) << row(Orange, Yellow, Red, Yellow) << 1 << 3;
    QTest::newRow("alternating secret")
            << row(Red, Blue, Red, Blue) << row(Blue, Red, Red, Red) << 1 << 3;
    QTest::newRow("all colours misplaced")
            << row(Red, Blue, Yellow, Yellow) << row(Yellow, Yellow, Blue, Red) << 0 << 4;
    QTest::newRow("nothing shared")
            << row(Red, Red, Red, Red) << row(Blue, Blue, Blue, Blue) << 0 << 0;
    QTest::newRow("solved") << row(Green, Green, Blue, Red) << row(Green, Green, Blue, Red) << 4
                            << 4;
}

void TestScorePasses::knownRowsScoreRightCounts()
{
    QFETCH(Colours, secret);
    QFETCH(Colours, guess);
    QFETCH(int, places);
    QFETCH(int, matches);

    Hits hits{};
    Flags settled{};
    scoreGuessPasses(guess, secret, hits, settled);
    QCOMPARE(int(hits[2]), places);
    QCOMPARE(int(hits[1]), matches);
}

void TestScorePasses::crossedPairsEndInSecretOrder()
{
    Colours guess = row(Blue, Blue, Red, Red);
    Hits hits{};
    Flags settled{};
    scoreGuessPasses(guess, row(Red, Red, Blue, Blue), hits, settled);
    QCOMPARE(text(guess), QByteArray("RRBB"));
}

void TestScorePasses::everyPairScoresAsCountedIndependently()
{
    using Tally = std::array<int, ColourCount + 1>;
    auto tally = [](const Colours &colours) {
        Tally counts{};
        for (int i = 1; i <= 4; ++i)
            ++counts[colours[i]];
        return counts;
    };
    std::array<Colours, 625> codes;
    std::array<Tally, 625> tallies;
    for (int n = 0; n < 625; ++n) {
        codes[n] = row(n % 5 + 1, n / 5 % 5 + 1, n / 25 % 5 + 1, n / 125 + 1);
        tallies[n] = tally(codes[n]);
    }

    int failures = 0;
    for (int s = 0; s < 625; ++s) {
        const Colours &secret = codes[s];
        for (int g = 0; g < 625; ++g) {
            const Colours &original = codes[g];

            int places = 0;
            for (int i = 1; i <= 4; ++i)
                places += secret[i] == original[i];
            int matches = 0;
            for (int c = 1; c <= ColourCount; ++c)
                matches += std::min(tallies[s][c], tallies[g][c]);

            Colours guess = original;
            guess[0] = 9; // the spare cell may be overwritten, but cell 5 must not be
            guess[5] = 7;
            Hits hits{ 11, 22, 33, 44 };
            Flags settled{ 5, 6, 7, 8, 9, 10 };
            scoreGuessPasses(guess, secret, hits, settled);

            // Equal tallies of the four positions: the guess was only reordered.
            bool ok = hits[2] == places && hits[1] == matches && hits[0] == 11 && hits[3] == 44
                    && guess[5] == 7 && tally(guess) == tallies[g] && settled[0] == 5
                    && settled[5] == 10;
            for (int i = 1; i <= 4; ++i) {
                ok = ok && (settled[i] == True || settled[i] == False);
                if (secret[i] == original[i])
                    ok = ok && guess[i] == original[i] && settled[i] == True;
            }
            if (!ok && ++failures <= 5) {
                qWarning("secret %s guess %s: got %d places %d matches, guess now %s, expected "
                         "%d places %d matches",
                        text(secret).constData(), text(original).constData(), hits[2], hits[1],
                        text(guess).constData(), places, matches);
            }
        }
    }
    QCOMPARE(failures, 0);
}

void TestScorePasses::emptySecretScoresNothing()
{
    const Colours secret{};
    for (int g = 0; g < 625; ++g) {
        Colours guess = row(g % 5 + 1, g / 5 % 5 + 1, g / 25 % 5 + 1, g / 125 + 1);
        Hits hits{};
        Flags settled{};
        scoreGuessPasses(guess, secret, hits, settled);
        if (hits[2] != 0 || hits[1] != 0)
            QFAIL(qPrintable(QStringLiteral("guess %1 scored %2 places %3 matches")
                                     .arg(QString::fromLatin1(text(guess)))
                                     .arg(hits[2])
                                     .arg(hits[1])));
    }
}

void TestScorePasses::staleCountsAndFlagsAreReset()
{
    Colours guess = row(Orange, Orange, Orange, Orange);
    Hits hits{ 0, 4, 4, 0 };
    Flags settled{ False, True, True, True, True, False };
    scoreGuessPasses(guess, row(Red, Blue, Yellow, Green), hits, settled);
    QCOMPARE(int(hits[1]), 0);
    QCOMPARE(int(hits[2]), 0);
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(settled[i], False);
}

void TestScorePasses::pegsPutBlacksFirstThenWhites()
{
    for (int matches = 0; matches <= 4; ++matches) {
        for (int places = 0; places <= matches; ++places) {
            QByteArray expected = QByteArray(places, 'B') + QByteArray(matches - places, 'W');
            expected += QByteArray(4 - matches, '.');
            const Hits hits{ 0, std::uint8_t(matches), std::uint8_t(places), 0 };
            QVERIFY2(text(pegsForHits(hits)) == expected,
                    qPrintable(QStringLiteral("%1 matches %2 places gave %3, expected %4")
                                       .arg(matches)
                                       .arg(places)
                                       .arg(QString::fromLatin1(text(pegsForHits(hits))))
                                       .arg(QString::fromLatin1(expected))));
        }
    }
    QCOMPARE(text(pegsForHits(Hits{})), QByteArray("...."));
    // The spots' order is part of the board: top left, top right, bottom left, bottom right.
    const PegRow mixed = pegsForHits(Hits{ 0, 3, 1, 0 });
    QCOMPARE(int(mixed[0]), int(Peg::Black));
    QCOMPARE(int(mixed[1]), int(Peg::White));
    QCOMPARE(int(mixed[2]), int(Peg::White));
    QCOMPARE(int(mixed[3]), int(Peg::NoHit));
}

QTEST_APPLESS_MAIN(TestScorePasses)
#include "test_score_passes.moc"
