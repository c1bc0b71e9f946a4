#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace FloatingWindow {

// Shows the window floating above every application, as the main window and the Path and
// History windows do, and waits until it is exposed; false when it never was.
bool show(QWidget& w, const QString& title, const QRect& frame);

}
