#include "controls/described.h"

#include "controls/picture_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>

namespace {

class DescribedAccessible : public QAccessibleWidget
{
public:
    DescribedAccessible(QWidget *widget, QAccessible::Role role, const Described &described)
        : QAccessibleWidget(widget, role), described(described)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description && described.describe)
            return described.describe();
        if (t == QAccessible::Name && !widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }

private:
    const Described &described;
};

QAccessibleInterface *describedFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    auto *described = dynamic_cast<Described *>(object);
    if (!widget || !described)
        return nullptr;
    const QAccessible::Role role =
            qobject_cast<QGroupBox *>(object) ? QAccessible::Grouping : QAccessible::Graphic;
    return new DescribedAccessible(widget, role, *described);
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
