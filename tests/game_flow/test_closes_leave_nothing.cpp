// The secret-row window closed with its close box, again and again: each close must take with
// it everything its show made, so that neither the game's live objects nor its heap grow with
// the closes. Not every byte a show leaves is an object: a picture that Qt caches for a
// window is not.
#include "flow_helpers.h"
#include "support/live_objects.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>

#include <malloc.h>

using namespace form_driver;
using namespace game_flow;

namespace {

// A game, its scramble, the row shown with "Visa mej raden" and closed with its close box;
// then its deletion and whatever it left for later run.
void showAndClose(Board &board)
{
    board.scriptSecret({ Red, Green, Blue, Yellow });
    board.start();
    runScramble(board);
    board.click(board.form->Label4);
    QPointer<frmHjälp> window = board.form->secretRowWindow();
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    window->close();
    QTRY_VERIFY(!window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The count once nothing has been born or died for a while: a show leaves a screen reader's
// line waiting for the window to become active, which a close leaves to time out.
long long settledCount(const LiveObjects &liveObjects)
{
    long long last = liveObjects.count();
    QElapsedTimer still;
    still.start();
    for (QElapsedTimer all; !all.isValid() || all.elapsed() < 30000;) {
        if (!all.isValid())
            all.start();
        QTest::qWait(50);
        if (liveObjects.count() != last) {
            last = liveObjects.count();
            still.restart();
        } else if (still.elapsed() >= 2000) {
            break;
        }
    }
    return liveObjects.count();
}

// The heap's bytes in use, as the C library counts them; 0 where an allocator of its own (a
// sanitizer's) stands in. The test is run with the library's per-thread cache of freed blocks
// off (GLIBC_TUNABLES), which would otherwise count blocks freed long ago as in use.
long long heapInUse()
{
    return static_cast<long long>(mallinfo2().uordblks);
}

// What may stay after a close: Qt's style caches a few more pictures of the buttons as they
// are drawn in states not seen before, but no close may leave a quarter of the row window's
// icon (32 by 32 pixels of four bytes).
constexpr long long HeapLeftPerClose = 1024;

} // namespace

class TestClosesLeaveNothing : public QObject
{
    Q_OBJECT

private slots:
    void closingTheRowAgainAndAgainLeavesNoObjectBehind();
};

void TestClosesLeaveNothing::closingTheRowAgainAndAgainLeavesNoObjectBehind()
{
    const LiveObjects liveObjects;
    Board board;
    // The first closes may make what is made once (caches, the screen reader's objects).
    for (int i = 0; i < 5 && !QTest::currentTestFailed(); ++i)
        showAndClose(board);
    const long long settled = settledCount(liveObjects);
    QVERIFY2(settled > 0, "Qt's hooks never counted an object");
    const long long heapBefore = heapInUse();
    const int closes = 50;
    for (int i = 0; i < closes && !QTest::currentTestFailed(); ++i)
        showAndClose(board);
    QCOMPARE(settledCount(liveObjects), settled);
    if (heapBefore == 0)
        QSKIP("no heap figures from this allocator; the objects were counted");
    const long long grown = heapInUse() - heapBefore;
    QVERIFY2(grown < closes * HeapLeftPerClose,
            qPrintable(QStringLiteral("the heap grew by %1 bytes over %2 closes")
                               .arg(grown)
                               .arg(closes)));
}

QTEST_MAIN(TestClosesLeaveNothing)
#include "test_closes_leave_nothing.moc"
