#pragma once

#include "formats/RtfModule.h"

#include <QColor>
#include <QList>

// The colour table of an RTF document. Index 0 is the automatic colour, read as black.
class RtfColor {
public:
    RtfColor() { c.append(QColor(0, 0, 0)); }

    QColor getcolor(int number) const;
    // Reads the table from behind the word colortbl; components keep their values from one
    // entry to the next, and the closing brace appends the last colour once more.
    bool parse(RtfInput& input);
    int count() const { return static_cast<int>(c.size()) - 1; }
    int getid(const QColor& colour) const;
    void addcolor(const QColor& colour) { c.append(colour); }
    QByteArray getstring() const;

    QList<QColor> c;
};
