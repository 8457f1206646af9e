// What a screen reader hears of a control: a name and a description that follow what the
// control shows, asked for when a screen reader wants them, and told to it when they change.
#pragma once

#include <QAccessible>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

struct Described
{
    virtual ~Described() = default;

    // The name as it is now; without it, the accessible name, a frame's caption or the
    // window's title, without the blanks around it.
    std::function<QString()> spokenName;
    std::function<QString()> describe;
    // NoRole: a frame is a grouping, anything else a picture.
    QAccessible::Role spokenRole = QAccessible::NoRole;

    // What screen readers last read or were told, so that only a change is told, and only
    // of what one of them has read at all: nothing else can be out of date.
    std::optional<QString> toldName;
    std::optional<QString> toldDescription;
};

// Makes Qt's accessibility use the names and descriptions of every Described widget, and
// keep hidden controls and controls outside their window out of its tree. Idempotent.
void installDescribedAccessibility();

// A widget whose interface was made before it was complete (while accessibility was active)
// gets one that sees it as Described; so does every widget inside it.
void adoptDescribedAccessibility(QWidget *root);

// Tells screen readers the names and descriptions that have changed within root, root
// included. A hidden control says nothing, so nothing it holds is told.
void tellChangesWithin(QWidget *root);
