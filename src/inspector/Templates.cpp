/*
 * Keeps a single templates window that callers either create on demand or merely look up, both
 * through one guarded pointer.
 */
#include "inspector/Templates.h"

#include "controls/Listbox.h"
#include "inspector/hist.h"
#include "settings/Masse.h"

#include <QPointer>

namespace {

QPointer<Templates>& theTemplatesWindow()
{
    static QPointer<Templates> window;
    return window;
}

}

Templates::Templates()
    : NavigationListWindow(QStringLiteral("Vorlagen"), QSize(142, 206), QSize(800, 800),
                           {&Masse::EzuTemp, &Masse::ew33x, &Masse::ew33y, &Masse::ew33w, &Masse::ew33h})
{
    bbb()->DoubleClick = [this](int, int) { showHistoryRow(); };
}

Templates::~Templates() = default;

Templates* Templates::instance()
{
    QPointer<Templates>& window = theTemplatesWindow();
    // WA_DeleteOnClose destroys the window when it closes, which resets the QPointer to null, so
    // the next call builds a fresh one.
    if (!window) {
        window = new Templates();
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->openWindow();
    }
    return window;
}

Templates* Templates::existing()
{
    return theTemplatesWindow();
}
