/*
 * Handles mouse events on the main window that no control took. A press takes the focus and checks
 * visibility first, and stops there while Eresizeredraw is set; otherwise it offers the menu and
 * then clears the focused control. Leaving the window does nothing while a dialog is open.
 */
#include "inspector/ListEvents.h"

#include "foundation/Exc.h"
#include "foundation/HideShowModul.h"
#include "foundation/globalrunning.h"
#include "windows/StandardWin.h"
#include "windows/ttWindow.h"

#include <QPoint>

namespace ListEvents {

void mousedown(StandardWin& window, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& global,
               const std::function<void(const QPoint&)>& contextMenu)
{
    try {
        window.Mmefocus();
        HideShowModul::PrM2CheckVisibility();
        if (globalrunning::Eresizeredraw)
            return;
        // An empty contextMenu is allowed; calling it unchecked would throw and skip the focus
        // clearing below.
        if (isContextualClick(button, modifiers) && contextMenu)
            contextMenu(global);
        if (QWidget* focused = window.focusWidget())
            focused->clearFocus();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.mousedown"));
    }
}

void MouseExit()
{
    try {
        if (globalrunning::gOpenDialog)
            return;
        ttWindow()->hide();
        globalrunning::dragbugend();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.MouseExit"));
    }
}

bool isContextualClick(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    return button == Qt::RightButton || (button == Qt::LeftButton && modifiers.testFlag(Qt::MetaModifier));
}

}
