/*
 * Drives a progress bar that is looked up anew on each call, so no pointer to it can go stale and
 * a call without a bar does nothing.
 */
#include "controls/ProgressModul.h"

#include "controls/tembryProgressbar.h"

#include <QApplication>
#include <QWidget>

namespace ProgressModul {

tembryProgressbar* bar()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("list"))
            return window->findChild<tembryProgressbar*>(QStringLiteral("cb0"));
    }
    return nullptr;
}

void PRStartProgress(int max)
{
    if (tembryProgressbar* cb0 = bar()) {
        cb0->show();
        cb0->setMaximum(max);
        cb0->setValue(0);
    }
}

void PRUpdateProgress(int value)
{
    if (tembryProgressbar* cb0 = bar()) {
        cb0->setValue(value);
        // Paints at once, so the bar advances even while a job keeps the event loop waiting.
        cb0->repaint();
    }
}

void PRDeleteProgress()
{
    if (tembryProgressbar* cb0 = bar()) {
        cb0->setValue(0);
        cb0->hide();
    }
}

}
