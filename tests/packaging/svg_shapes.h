// Reading the scalable icon back: its elements with their attributes, and whether an element
// draws a shape of the description.
#pragma once

#include "packaging/icon_shapes.h"

#include <QString>
#include <QXmlStreamAttributes>

#include <vector>

struct SvgElement
{
    QString name;
    QString namespaceUri;
    QXmlStreamAttributes attributes;

    double number(const char *attribute) const
    {
        bool ok = false;
        const double value = attributes.value(QLatin1String(attribute)).toDouble(&ok);
        return ok ? value : std::numeric_limits<double>::quiet_NaN();
    }
    QString text(const char *attribute) const
    {
        return attributes.value(QLatin1String(attribute)).toString();
    }
};

struct SvgDocument
{
    QString error;
    SvgElement root;
    std::vector<SvgElement> shapes;
};

// The root element and every element inside it, in document order; an error if the file is
// missing or is not well-formed XML.
SvgDocument readSvg(const QString &path);

// The side of the square viewBox "0 0 N N", or 0 if it is anything else.
double viewBoxSide(const SvgElement &root);

// Why the element, in a viewBox of the given side, does not draw the shape; empty if it does.
QString svgMismatch(const SvgElement &element, const IconShape &shape, double side);
