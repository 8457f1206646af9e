#include "game/draws.h"

#include <QtTest>

#include <cmath>
#include <vector>

namespace {

// Just below a boundary, far enough that no rounding of the product can reach it.
double below(double boundary)
{
    return boundary - 1e-9;
}

Flags coloursOn(std::initializer_list<int> on)
{
    Flags flags{};
    for (const int c : on)
        flags[c] = True;
    return flags;
}

// Hands out a fixed list of fractions and records how many were taken. Past its end it hands
// out 0.0 and notes the overrun; a draw still asking after a thousand of those would never
// end, so the test stops there with a message instead of hanging until its timeout.
struct Script
{
    std::vector<double> fractions;
    std::size_t taken = 0;
    bool overrun = false;
    int drawsPastTheEnd = 0;

    std::function<double()> source()
    {
        return [this] {
            if (taken >= fractions.size()) {
                overrun = true;
                if (++drawsPastTheEnd >= 1000)
                    qFatal("the script of %zu fractions ran dry and the draw still wants more",
                            fractions.size());
                return 0.0;
            }
            return fractions[taken++];
        };
    }
};

} // namespace

class TestDraws : public QObject
{
    Q_OBJECT

private slots:
    // An off-by-one at a boundary would shift a colour's share or pick a sixth colour.
    void scrambleColourSplitsAtQuarters();
    // The scramble cycles only the first four colours; an orange would be out of its range.
    void scrambleNeverGivesOrange();
    void candidateColourSplitsAtFifths();
    // The top fraction must still index a real colour, not one past the last.
    void topFractionsStayInRange();

    // A switched-off colour must be drawn again for the same position, not left in the secret
    // or skipped past to the next position.
    void offColoursAreRedrawnForSamePosition();
    // Each position draws on its own, so a colour may repeat across the whole secret.
    void positionsRepeatColoursFreely();
    // With only red and blue on, whatever the fractions, nothing else may appear.
    void onlyColoursThatAreOnAppear();
    // The secret's unused cells belong to no position and must be left alone.
    void cellsOutsidePositionsUntouched();
};

void TestDraws::scrambleColourSplitsAtQuarters()
{
    QCOMPARE(int(scrambleColour(0.0)), 1);
    for (int k = 1; k < 4; ++k) {
        const double boundary = k / 4.0;
        QCOMPARE(int(scrambleColour(below(boundary))), k);
        QCOMPARE(int(scrambleColour(std::nextafter(boundary, 0.0))), k);
        QCOMPARE(int(scrambleColour(boundary)), k + 1);
    }
    QCOMPARE(int(scrambleColour(0.999999)), 4);
}

void TestDraws::scrambleNeverGivesOrange()
{
    for (int i = 0; i < 10000; ++i) {
        const int c = scrambleColour(i / 10000.0);
        QVERIFY2(c >= 1 && c <= 4, qPrintable(QString::number(c)));
    }
    QCOMPARE(int(scrambleColour(std::nextafter(1.0, 0.0))), 4);
}

void TestDraws::candidateColourSplitsAtFifths()
{
    QCOMPARE(int(candidateSecretColour(0.0)), 1);
    for (int k = 1; k < 5; ++k) {
        const double boundary = k / 5.0;
        QCOMPARE(int(candidateSecretColour(below(boundary))), k);
        QCOMPARE(int(candidateSecretColour(boundary)), k + 1);
    }
    QCOMPARE(int(candidateSecretColour(0.999999)), 5);
    QCOMPARE(int(candidateSecretColour(std::nextafter(1.0, 0.0))), 5);
}

void TestDraws::topFractionsStayInRange()
{
    QCOMPARE(int(scrambleColour(1.0)), 4);
    QCOMPARE(int(scrambleColour(1.5)), 4);
    QCOMPARE(int(candidateSecretColour(1.0)), 5);
    QCOMPARE(int(candidateSecretColour(7.0)), 5);
}

void TestDraws::offColoursAreRedrawnForSamePosition()
{
    // Fractions by candidate: 0.1 red, 0.3 blue, 0.5 yellow, 0.7 green, 0.9 orange.
    // Position 1 rejects yellow and orange, position 3 rejects green, yellow, green and orange.
    Script script{ { 0.5, 0.9, 0.1, 0.3, 0.7, 0.5, 0.7, 0.9, 0.25, 0.05 } };
    Colours secret{};
    drawSecret(secret, coloursOn({ Red, Blue }), script.source());
    QCOMPARE(secret[1], std::uint8_t(Red));
    QCOMPARE(secret[2], std::uint8_t(Blue));
    QCOMPARE(secret[3], std::uint8_t(Blue));
    QCOMPARE(secret[4], std::uint8_t(Red));
    // One accepted fraction per position plus one per rejection, and no more.
    QCOMPARE(script.taken, std::size_t(10));
    QVERIFY(!script.overrun);
}

void TestDraws::positionsRepeatColoursFreely()
{
    Script script{ { 0.9, 0.95, 0.99, 0.8, 0.0 } };
    Colours secret{};
    drawSecret(secret, coloursOn({ Red, Blue, Yellow, Green, Orange }), script.source());
    QCOMPARE(secret[1], std::uint8_t(Orange));
    QCOMPARE(secret[2], std::uint8_t(Orange));
    QCOMPARE(secret[3], std::uint8_t(Orange));
    QCOMPARE(secret[4], std::uint8_t(Orange));
    // With every colour on nothing is rejected: one fraction per position.
    QCOMPARE(script.taken, std::size_t(4));
}

void TestDraws::onlyColoursThatAreOnAppear()
{
    // Sweeping the fractions in small steps walks every candidate through every position.
    std::size_t step = 0;
    std::size_t beyondBlue = 0;
    auto sweep = [&step, &beyondBlue] {
        const double fraction = double(step++ % 1000) / 1000.0;
        beyondBlue += fraction >= 0.4;
        return fraction;
    };
    const Flags on = coloursOn({ Red, Blue });
    for (int round = 0; round < 500; ++round) {
        Colours secret{};
        drawSecret(secret, on, sweep);
        for (int i = 1; i <= 4; ++i)
            QVERIFY2(secret[i] == Red || secret[i] == Blue,
                    qPrintable(QStringLiteral("position %1 got %2").arg(i).arg(secret[i])));
    }
    // Red and blue cover the first two fifths: every fraction above them is one rejection.
    QVERIFY(beyondBlue > 0);
    QCOMPARE(step, std::size_t(500 * 4) + beyondBlue);
}

void TestDraws::cellsOutsidePositionsUntouched()
{
    Script script{ { 0.1, 0.3, 0.5, 0.7 } };
    Colours secret{};
    secret[0] = 9;
    secret[5] = 8;
    drawSecret(secret, coloursOn({ Red, Blue, Yellow, Green }), script.source());
    QCOMPARE(int(secret[0]), 9);
    QCOMPARE(int(secret[5]), 8);
    QCOMPARE(int(secret[4]), int(Green));
}

QTEST_APPLESS_MAIN(TestDraws)
#include "test_draws.moc"
