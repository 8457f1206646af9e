// What a screen reader is told when a control's name or description changes: an event of the
// kind that changed, for the control that changed, and only for what a screen reader has read.
// Qt tells nothing unless a screen reader is there, so this runs with the accessibility bus
// switched on.
#include "speech/described.h"

#include <QAccessible>
#include <QApplication>
#include <QList>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

// A control whose name and description are whatever the test says.
class Control : public QWidget, public Described
{
public:
    explicit Control(QWidget *parent) : QWidget(parent)
    {
        spokenName = [this] { return name; };
        describe = [this] { return description; };
        resize(20, 20);
    }
    QString name = "namn";
    QString description = "beskrivning";
};

struct Told
{
    const QObject *object;
    QAccessible::Event kind;
    bool operator==(const Told &other) const = default;
};

QList<Told> told;

void record(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::NameChanged
            || event->type() == QAccessible::DescriptionChanged)
        told.append({ event->object(), event->type() });
}

QString text(QWidget *widget, QAccessible::Text which)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(which) : QString("(no interface)");
}

const char *kindName(QAccessible::Event kind)
{
    return kind == QAccessible::NameChanged ? "name" : "description";
}

QString toText(const QList<Told> &events, const QObject *first)
{
    QStringList texts;
    for (const Told &e : events)
        texts << QString("%1 of %2")
                         .arg(kindName(e.kind))
                         .arg(e.object == first ? "first" : "second");
    return texts.isEmpty() ? QString("nothing") : texts.join(", ");
}

} // namespace

class TestToldChanges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // A name change told as a description change (or the reverse) leaves the screen reader
    // saying the old name, or asking for the wrong text.
    void eachChangeIsToldAsWhatChanged_data();
    void eachChangeIsToldAsWhatChanged();
    // Told once: a second pass with nothing new tells nothing.
    void aChangeIsToldOnce();

private:
    std::unique_ptr<QWidget> window;
    Control *first = nullptr;
    Control *second = nullptr;
};

void TestToldChanges::initTestCase()
{
    installDescribedAccessibility();
    // The accessibility bus says a screen reader runs, a moment after the start.
    QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "accessibility never became active", 10000);
    QAccessible::installUpdateHandler(record);
}

void TestToldChanges::init()
{
    window = std::make_unique<QWidget>();
    window->resize(100, 50);
    first = new Control(window.get());
    second = new Control(window.get());
    second->move(40, 0);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    adoptDescribedAccessibility(window.get());
    // Read, as a screen reader reads them: only what was read can be out of date.
    for (Control *control : { first, second }) {
        QCOMPARE(text(control, QAccessible::Name), QString("namn"));
        QCOMPARE(text(control, QAccessible::Description), QString("beskrivning"));
    }
    tellChangesWithin(window.get());
    told.clear();
}

void TestToldChanges::eachChangeIsToldAsWhatChanged_data()
{
    QTest::addColumn<bool>("nameChanges");
    QTest::addColumn<bool>("descriptionChanges");
    QTest::newRow("the name") << true << false;
    QTest::newRow("the description") << false << true;
    QTest::newRow("both") << true << true;
    QTest::newRow("neither") << false << false;
}

void TestToldChanges::eachChangeIsToldAsWhatChanged()
{
    QFETCH(bool, nameChanges);
    QFETCH(bool, descriptionChanges);
    if (nameChanges)
        first->name = "nytt namn";
    if (descriptionChanges)
        first->description = "ny beskrivning";
    tellChangesWithin(window.get());
    QList<Told> expected;
    if (nameChanges)
        expected.append({ first, QAccessible::NameChanged });
    if (descriptionChanges)
        expected.append({ first, QAccessible::DescriptionChanged });
    // In either order.
    std::sort(
            told.begin(), told.end(), [](const Told &a, const Told &b) { return a.kind < b.kind; });
    QVERIFY2(told == expected,
            qPrintable(
                    QString("told %1, not %2").arg(toText(told, first), toText(expected, first))));
}

void TestToldChanges::aChangeIsToldOnce()
{
    second->name = "nytt namn";
    tellChangesWithin(window.get());
    tellChangesWithin(window.get());
    const QList<Told> expected{ { second, QAccessible::NameChanged } };
    QVERIFY2(told == expected,
            qPrintable(
                    QString("told %1, not %2").arg(toText(told, first), toText(expected, first))));
}

QTEST_MAIN(TestToldChanges)
#include "test_told_changes.moc"
