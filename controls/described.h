// A control whose accessible description follows what it shows, asked for when a screen
// reader wants it rather than kept up to date by every handler.
#pragma once

#include <QString>

#include <functional>

struct Described
{
    std::function<QString()> describe;
};

// Makes Qt's accessibility use the description of every Described widget. Idempotent.
void installDescribedAccessibility();
