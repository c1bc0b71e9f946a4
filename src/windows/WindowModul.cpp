#include "windows/WindowModul.h"

#include <QWidget>

namespace WindowModul {

void MWfocus(QWidget* w, bool userFocus)
{
    if (!w || !userFocus || w->isActiveWindow())
        return;
    w->show();
    w->raise();
    w->activateWindow();
}

}
