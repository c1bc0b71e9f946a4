#pragma once

#include "platform/Installable.h"

#include <QColor>
#include <QString>

// The system colour picker. It blocks until the user chose or cancelled and answers the chosen
// colour, or the colour it opened with when cancelled. Tests install a fake with a set answer.
class ColorChooser : public Installable<ColorChooser> {
public:
    virtual ~ColorChooser() = default;

    virtual QColor choose(const QColor& initial, const QString& prompt) = 0;

    static ColorChooser& standard();   // QColorDialog
};
