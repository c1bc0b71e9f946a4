#include "multimedia/ApplicationBeep.h"

#include <QApplication>

void ApplicationBeep::beep()
{
    // Only a window system can beep; without one (a job run alone) the console rings instead.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        SystemBeep::standard().beep();
        return;
    }
    QApplication::beep();
}
