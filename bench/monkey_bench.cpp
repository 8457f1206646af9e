// The long monkey: a million random events or more, and how many the game takes a second.
#include "monkey.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    // Must precede the QApplication, which reads it when built. Without a choice in the
    // environment no display is needed.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Keeps the benchmark's own arguments from Qt, which holds a reference to this count while the
    // application lives.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    const long events = argc > 1 ? std::atol(argv[1]) : 1000000;
    // Base 0 also takes hexadecimal: "0x10" is seed 16.
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 0) : 20261222ULL;

    // Started after the application is built, so Qt's start is not timed.
    const auto start = std::chrono::steady_clock::now();
    monkey::Coverage coverage;
    const std::optional<monkey::Failure> failure = monkey::run(seed, int(events), {}, &coverage);
    const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Printed before the failure check, so a failed run also names its seed.
    std::printf(
            "monkey_seed=%llu\nmonkey_events=%ld\nmonkey_seconds=%.2f\n", seed, events, seconds);
    if (failure) {
        std::printf("monkey_failure=%s\n", monkey::report(*failure).c_str());
        return 1;
    }
    std::printf("monkey_games=%ld\nmonkey_rows_scored=%ld\nmonkey_wins=%ld\n", coverage.games,
            coverage.rowsScored, coverage.wins);
    std::printf("monkey_events_per_second=%.0f\n", double(events) / seconds);
    return 0;
}
