#include "game/draws.h"
#include "game/random.h"

#include <QtTest>

#include <array>
#include <cmath>
#include <set>
#include <vector>

namespace {

constexpr std::uint64_t FixedSeed = 0x1234abcd5678ef01ULL;
constexpr std::uint64_t FrozenReading = 1'700'000'000'000ULL;

// How the game draws: the clock is read and stirred in before every fraction.
struct ClockedSource
{
    RandomGenerator generator{ FixedSeed };
    std::uint64_t reading = FrozenReading;
    int drawsPerTick = 0; // 0 keeps the clock frozen
    int drawsThisTick = 0;

    double operator()()
    {
        if (drawsPerTick > 0 && ++drawsThisTick == drawsPerTick) {
            drawsThisTick = 0;
            ++reading;
        }
        generator.reseed(reading);
        return generator.next();
    }
};

Flags coloursOn(const QList<int> &on)
{
    Flags flags{};
    for (const int c : on)
        flags[c] = True;
    return flags;
}

} // namespace

class TestRandom : public QObject
{
    Q_OBJECT

private slots:
    // The clock ticks far slower than a secret is drawn; restarting from the reading would
    // give four equal positions and the same secret every game started within one tick.
    void frozenClockStillGivesFreshDraws();
    // A history that differs must not be wiped out by a reseed with the same reading.
    void reseedStirsInsteadOfRestarting();
    // A draw of 1 or more would index one past the last colour.
    void drawsStayInUnitInterval();
    // A fraction built from 32 bits or fewer would leave colours unevenly reachable.
    void drawsUseMoreThan32Bits();
    // The tests and any replay depend on the same seed and readings giving the same draws.
    void sameSeedAndReadingsRepeat();
    void differentReadingsOrSeedsDiverge();

    // A biased generator or a rejection that favours some colour shows as an uneven share.
    void secretColoursShareEvenly_data();
    void secretColoursShareEvenly();
    // The scramble's four colours should flicker evenly, and orange never.
    void scrambleColoursShareEvenly();
};

void TestRandom::frozenClockStillGivesFreshDraws()
{
    RandomGenerator generator{ FixedSeed };
    std::set<double> seen;
    for (int i = 0; i < 1000; ++i) {
        generator.reseed(FrozenReading);
        seen.insert(generator.next());
    }
    QCOMPARE(int(seen.size()), 1000);
}

void TestRandom::reseedStirsInsteadOfRestarting()
{
    RandomGenerator first{ FixedSeed };
    RandomGenerator second{ FixedSeed };
    second.next();
    first.reseed(FrozenReading);
    second.reseed(FrozenReading);
    QVERIFY(first.next() != second.next());
}

void TestRandom::drawsStayInUnitInterval()
{
    RandomGenerator generator{ FixedSeed };
    double lowest = 1.0;
    double highest = 0.0;
    for (int i = 0; i < 100000; ++i) {
        if (i % 3 == 0)
            generator.reseed(FrozenReading + i / 7);
        const double x = generator.next();
        QVERIFY2(x >= 0.0 && x < 1.0, qPrintable(QString::number(x, 'g', 17)));
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    // The whole interval is reached, not some corner of it.
    QVERIFY(lowest < 0.001);
    QVERIFY(highest > 0.999);
}

void TestRandom::drawsUseMoreThan32Bits()
{
    RandomGenerator generator{ FixedSeed };
    int fine = 0;
    for (int i = 0; i < 100; ++i) {
        const double scaled = std::ldexp(generator.next(), 32);
        fine += scaled != std::floor(scaled);
    }
    QVERIFY(fine > 90);
}

void TestRandom::sameSeedAndReadingsRepeat()
{
    RandomGenerator first{ FixedSeed };
    RandomGenerator second{ FixedSeed };
    for (int i = 0; i < 1000; ++i) {
        if (i % 5 == 0) {
            first.reseed(FrozenReading + i);
            second.reseed(FrozenReading + i);
        }
        QCOMPARE(first.next(), second.next());
    }
}

void TestRandom::differentReadingsOrSeedsDiverge()
{
    RandomGenerator first{ FixedSeed };
    RandomGenerator second{ FixedSeed };
    first.reseed(FrozenReading);
    second.reseed(FrozenReading + 1);
    int equal = 0;
    for (int i = 0; i < 100; ++i)
        equal += first.next() == second.next();
    QCOMPARE(equal, 0);

    RandomGenerator third{ FixedSeed + 1 };
    RandomGenerator fourth{ FixedSeed };
    equal = 0;
    for (int i = 0; i < 100; ++i)
        equal += third.next() == fourth.next();
    QCOMPARE(equal, 0);
}

void TestRandom::secretColoursShareEvenly_data()
{
    QTest::addColumn<QList<int>>("on");
    QTest::addColumn<int>("drawsPerTick");

    QTest::newRow("odd colours, frozen clock") << QList<int>{ Red, Yellow, Orange } << 0;
    QTest::newRow("odd colours, slow clock") << QList<int>{ Red, Yellow, Orange } << 50;
    QTest::newRow("all colours, frozen clock")
            << QList<int>{ Red, Blue, Yellow, Green, Orange } << 0;
    QTest::newRow("all colours, slow clock")
            << QList<int>{ Red, Blue, Yellow, Green, Orange } << 50;
    QTest::newRow("two colours, slow clock") << QList<int>{ Blue, Green } << 7;
}

void TestRandom::secretColoursShareEvenly()
{
    QFETCH(QList<int>, on);
    QFETCH(int, drawsPerTick);

    constexpr int Secrets = 20000;
    ClockedSource source;
    source.drawsPerTick = drawsPerTick;
    const Flags flags = coloursOn(on);
    const std::function<double()> next = std::ref(source);

    std::array<std::array<int, ColourCount + 1>, 5> counts{}; // [position][colour]
    for (int n = 0; n < Secrets; ++n) {
        Colours secret{};
        drawSecret(secret, flags, next);
        for (int i = 1; i <= 4; ++i)
            ++counts[i][secret[i]];
    }

    // Sigma of one share is at most about 70 draws here; 5% of it is at least 3.5 sigma.
    const double expected = double(Secrets) / on.size();
    for (int i = 1; i <= 4; ++i) {
        for (int c = 0; c <= ColourCount; ++c) {
            const int got = counts[i][c];
            if (!on.contains(c)) {
                QVERIFY2(got == 0,
                        qPrintable(QStringLiteral("colour %1 is off but came up %2 times at %3")
                                           .arg(c)
                                           .arg(got)
                                           .arg(i)));
                continue;
            }
            QVERIFY2(std::abs(got - expected) <= 0.05 * expected,
                    qPrintable(QStringLiteral("colour %1 at position %2: %3 of %4 expected")
                                       .arg(c)
                                       .arg(i)
                                       .arg(got)
                                       .arg(expected)));
        }
    }
}

void TestRandom::scrambleColoursShareEvenly()
{
    constexpr int Draws = 40000;
    ClockedSource source;
    source.drawsPerTick = 30;
    std::array<int, ColourCount + 1> counts{};
    for (int n = 0; n < Draws; ++n)
        ++counts[scrambleColour(source())];
    QCOMPARE(counts[NoColour], 0);
    QCOMPARE(counts[Orange], 0);
    for (int c = Red; c <= Green; ++c) {
        QVERIFY2(std::abs(counts[c] - Draws / 4.0) <= 0.05 * Draws / 4.0,
                qPrintable(QStringLiteral("colour %1: %2").arg(c).arg(counts[c])));
    }
}

QTEST_APPLESS_MAIN(TestRandom)
#include "test_random.moc"
