/*
 * Puts a test's window in the layer above all windows before showing it, then waits for its
 * exposure.
 */
#include "FloatingWindow.h"

#include "desktop/WindowLevels.h"

#include <QTest>
#include <QWidget>

namespace FloatingWindow {

bool show(QWidget& w, const QString& title, const QRect& frame)
{
    w.setWindowTitle(title);
    w.setGeometry(frame);
    WindowLevels::current().setLayer(&w, WindowLevels::Layer::AboveAllWindows, 0);
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

}
