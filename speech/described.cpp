/*
 * Answers a screen reader's questions about widgets that are also Described, and tells it when an
 * answer has changed. Qt asks the factory for an interface, which works out name, description and
 * children afresh from the widget at each question. A name or description handed out through
 * text() is also stored in the widget's Described part, where tellChangesWithin later compares it
 * with the present one. The factory must be installed before Qt can use it; a widget already given
 * another interface needs adoptDescribedAccessibility.
 */
#include "speech/described.h"

#include "speech/spoken_line.h"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QWidget>

namespace {

// A control a player can meet: shown, and inside its window's client area (some controls
// of the layout lie beyond it and are never seen).
bool meetable(const QWidget *child)
{
    // Geometry counts in the parent's coordinates, hence the parent's rect. A partial overlap is
    // enough: in a parent 300 wide, a child starting at x = 299 can be met, one at x = 300 cannot.
    return !child->isWindow() && !child->isHidden()
            && child->geometry().intersects(child->parentWidget()->rect());
}

class DescribedAccessible : public QAccessibleWidget
{
public:
    DescribedAccessible(QWidget *widget, Described &described)
        : QAccessibleWidget(widget), described(described)
    {
    }

    QAccessible::Role role() const override
    {
        if (described.spokenRole != QAccessible::NoRole)
            return described.spokenRole;
        return qobject_cast<QGroupBox *>(widget()) ? QAccessible::Grouping : QAccessible::Graphic;
    }

    QString text(QAccessible::Text t) const override
    {
        // Stores the answer as it gives it: tellChangesWithin tells only changes from what is
        // stored here.
        if (t == QAccessible::Name)
            return *(described.toldName = spokenName());
        if (t == QAccessible::Description)
            return *(described.toldDescription = spokenDescription());
        return QAccessibleWidget::text(t);
    }

    // A hidden control, or one in a hidden window, keeps what it shows to itself.
    QString spokenName() const
    {
        if (widget()->isVisible() && described.spokenName)
            return described.spokenName();
        return fixedName().trimmed();
    }
    QString spokenDescription() const
    {
        if (!widget()->isVisible())
            return {};
        return described.describe ? described.describe() : widget()->accessibleDescription();
    }

    int childCount() const override { return int(children().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QObject *> list = children();
        if (index < 0 || index >= list.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(list.at(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        return int(children().indexOf(child->object()));
    }

private:
    QString fixedName() const
    {
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        if (auto *frame = qobject_cast<QGroupBox *>(widget()))
            return frame->title();
        return widget()->windowTitle();
    }

    // The controls a player meets, then the window's spoken lines.
    QList<QObject *> children() const
    {
        QList<QObject *> list;
        if (!widget()->isVisible())
            return list;
        for (QObject *object : widget()->children()) {
            auto *child = qobject_cast<QWidget *>(object);
            if (child && meetable(child))
                list.append(child);
        }
        // A second pass, so that the lines follow the controls whatever the order among the
        // widget's children; they are no widgets, so the pass above skipped them.
        for (QObject *object : widget()->children())
            if (isSpokenLineVoice(object))
                list.append(object);
        return list;
    }

    Described &described;
};

QAccessibleInterface *describedFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    auto *described = dynamic_cast<Described *>(object);
    // Null leaves the object to Qt's other factories.
    if (!widget || !described)
        return nullptr;
    return new DescribedAccessible(widget, *described);
}

} // namespace

void installDescribedAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(describedFactory);
        return true;
    }();
    (void)installed;
}

void adoptDescribedAccessibility(QWidget *root)
{
    if (!QAccessible::isActive())
        return; // no interface is made before one is asked for
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    // findChildren searches all levels but leaves out root itself.
    widgets.prepend(root);
    for (QWidget *widget : widgets) {
        if (!dynamic_cast<Described *>(widget))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        // Qt keeps an interface once made, so the old one has to go before a later query can reach
        // describedFactory.
        if (iface && !dynamic_cast<DescribedAccessible *>(iface))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }
}

namespace {

// Only what a screen reader has read can be out of date for it.
void tellIfChanged(QWidget *widget, std::optional<QString> &told, const QString &now,
        QAccessible::Event change)
{
    // With "på" told and "av" now, one event goes out and "av" is stored, so a second call stays
    // silent.
    if (!told || now == *told)
        return;
    QAccessibleEvent changed(widget, change);
    QAccessible::updateAccessibility(&changed);
    told = now;
}

} // namespace

void tellChangesWithin(QWidget *root)
{
    if (!QAccessible::isActive())
        return;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : widgets) {
        auto *described = dynamic_cast<Described *>(widget);
        if (!described || (!described->toldName && !described->toldDescription))
            continue;
        auto *iface =
                dynamic_cast<DescribedAccessible *>(QAccessible::queryAccessibleInterface(widget));
        if (!iface)
            continue;
        // Asks spokenName() and spokenDescription() rather than text(), which would overwrite the
        // stored value before the comparison and hide the change.
        tellIfChanged(widget, described->toldName, iface->spokenName(), QAccessible::NameChanged);
        tellIfChanged(widget, described->toldDescription, iface->spokenDescription(),
                QAccessible::DescriptionChanged);
    }
}
