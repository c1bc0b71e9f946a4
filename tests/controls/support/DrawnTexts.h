#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

// What a widget draws as text when it paints: every run of text its painter hands on, with the
// box the run covers in the widget's own coordinates (its advance wide, a line high), and the
// clip it was drawn under, so a test sees the texts a user sees, and where they are cut.
namespace DrawnTexts {

struct Run {
    QString text;
    QRect box;    // from the start of the run to the end of its advance, ascent to descent
    QRect clip;   // the painter's clip around the run; the widget's rectangle when it had none
};

// The runs of one paint of widget, in the order they were drawn; runs on one baseline that
// touch each other are joined into one (a fallback font's glyphs come as runs of their own).
QList<Run> of(QWidget* widget);

}
