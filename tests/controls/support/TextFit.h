#pragma once

#include <QStringList>

class QRect;
class QWidget;

// Whether a window's texts fit their controls in the fonts this machine has: every label, check
// box, radio button, push button, pop-up row, group title and list header shown in the window
// is measured with its own font's metrics and compared with the room its control gives the text.
namespace TextFit {

// One line per control that cuts its text: its class, the text, the room and what the text
// needs, in pixels. Empty when every text fits. Controls hidden in the window or lying beyond
// its edges are left out.
QStringList cutTexts(const QWidget* window);

// One line per label whose text runs past the window's edge or lies partly under a control
// stacked above it (a text grown into its neighbour's place). Empty when none does.
QStringList coveredTexts(const QWidget* window);

// One line per control shown on parent (its children, not theirs) whose frame leaves room, a
// rectangle in the window's coordinates: its class, name and frame. Empty when none does.
QStringList strayControls(const QWidget* parent, const QRect& room);

}
