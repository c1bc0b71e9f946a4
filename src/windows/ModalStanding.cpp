#include "windows/ModalStanding.h"

#include "foundation/Exc.h"
#include "platform/WindowLevels.h"
#include "windows/TBMacWindows.h"

#include <QWidget>
#include <QWindow>

namespace ModalStanding {

QWidget* standAboveProgramWindows(QWidget* modal)
{
    try {
        // Leveled windows (tooltips, the zoom corner) bypass the window manager: a dialog
        // among them could not take the focus, and they cover nothing it needs.
        using Layer = WindowLevels::Layer;
        WindowLevels& levels = WindowLevels::current();
        // The front window of the highest layer among the shown ones: the dialog joins that
        // layer, so a floating window cannot cover it.
        QWidget* front = nullptr;
        Layer highest = Layer::Normal;
        for (QWidget* window : TBMacWindows::programWindows()) {
            if (window == modal || !window->isVisible())
                continue;
            const Layer layer = levels.layer(window);
            if (layer == Layer::Leveled)
                continue;
            if (!front || int(layer) > int(highest)) {
                front = window;
                highest = layer;
            }
        }
        if (highest != Layer::Normal)
            levels.setLayer(modal, highest, 0);
        return front;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ModalStanding.standAboveProgramWindows"));
        return nullptr;
    }
}

void keepAbove(QWidget* modal, QWidget* front)
{
    if (front && front->windowHandle() && modal->windowHandle())
        modal->windowHandle()->setTransientParent(front->windowHandle());
}

}
