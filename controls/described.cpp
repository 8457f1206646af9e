/*
 * Gives screen readers a live view of widgets that are also Described: name, role and description
 * are worked out when asked for, and the child list holds just the controls a player can meet. Qt
 * reaches this through a factory, which has to be installed before it can serve any widget;
 * interfaces Qt made earlier are then swapped under a given root. Each Described remembers the
 * name and description last told, so a later pass over the tree compares them with the present
 * ones and sends events for the differences alone.
 */
#include "controls/described.h"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QWidget>

namespace {

// A control a player can meet: shown, and inside its window's client area (some controls
// of the layout lie beyond it and are never seen).
bool meetable(const QWidget *child)
{
    // Both rectangles are in the parent's coordinates, and a partial overlap is enough: in a
    // parent 100 pixels wide, a child starting at x = 99 can count, one at x = 100 cannot. An
    // empty 0 by 0 child never does.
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

    // A role set on the control wins; otherwise a group box is a grouping and anything else a
    // graphic.
    QAccessible::Role role() const override
    {
        if (described.spokenRole != QAccessible::NoRole)
            return described.spokenRole;
        return qobject_cast<QGroupBox *>(widget()) ? QAccessible::Grouping : QAccessible::Graphic;
    }

    QString text(QAccessible::Text t) const override
    {
        // A hidden control, or one in a hidden window, keeps what it shows to itself.
        const bool shown = widget()->isVisible();
        if (t == QAccessible::Description) {
            if (!shown)
                return {};
            return described.describe ? described.describe() : widget()->accessibleDescription();
        }
        if (t == QAccessible::Name) {
            if (shown && described.spokenName)
                return described.spokenName();
            // Unlike the description, the name does not go empty when the widget is hidden: it
            // falls back to the fixed one.
            return fixedName().trimmed();
        }
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return int(children().size()); }

    QAccessibleInterface *child(int index) const override
    {
        // The list is built afresh on each call, so an index from an earlier count may be past the
        // end by now.
        const QList<QWidget *> list = children();
        if (index < 0 || index >= list.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(list.at(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        // A control that was filtered out gives -1, as an unknown one does, which keeps this in
        // step with child() and childCount().
        return int(children().indexOf(qobject_cast<QWidget *>(child->object())));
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

    QList<QWidget *> children() const
    {
        QList<QWidget *> list;
        if (!widget()->isVisible())
            return list;
        for (QObject *object : widget()->children()) {
            auto *child = qobject_cast<QWidget *>(object);
            if (child && meetable(child))
                list.append(child);
        }
        return list;
    }

    Described &described;
};

QAccessibleInterface *describedFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    // Described is no QObject, so only a dynamic_cast gets across to it from the object. Null
    // leaves the object to Qt's other factories.
    auto *described = dynamic_cast<Described *>(object);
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
    widgets.prepend(root);
    for (QWidget *widget : widgets) {
        auto *described = dynamic_cast<Described *>(widget);
        if (!described)
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        // Qt caches one interface per object, so one made before the factory was installed would
        // stay in use. Deleting it makes the next query build ours.
        if (iface && !dynamic_cast<DescribedAccessible *>(iface)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
            iface = QAccessible::queryAccessibleInterface(widget);
        }
        // What a screen reader reads from now on is news only once it changes.
        if (iface) {
            described->toldName = iface->text(QAccessible::Name);
            described->toldDescription = iface->text(QAccessible::Description);
        }
    }
}

void tellChangesWithin(QWidget *root)
{
    if (!QAccessible::isActive())
        return;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : widgets) {
        auto *described = dynamic_cast<Described *>(widget);
        QAccessibleInterface *iface =
                described ? QAccessible::queryAccessibleInterface(widget) : nullptr;
        if (!iface)
            continue;
        const QString name = iface->text(QAccessible::Name);
        if (name != described->toldName) {
            // Stored before the event goes out, so that a pass started while it is handled does
            // not tell the same change twice.
            described->toldName = name;
            QAccessibleEvent changed(widget, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&changed);
        }
        const QString description = iface->text(QAccessible::Description);
        if (description != described->toldDescription) {
            described->toldDescription = description;
            QAccessibleEvent changed(widget, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&changed);
        }
    }
}

void speakAbout(QWidget *widget)
{
    if (!widget || !QAccessible::isActive())
        return;
    // Only the screen reader's attention moves; the keyboard focus stays where it is.
    QAccessibleEvent attention(widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&attention);
}
