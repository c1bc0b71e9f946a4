/*
 * Moves the main window between its stored top and the parked position, and hides or shows the
 * companion windows along with it. Mzoomout keeps the window's top in Masse::eW1Y just before
 * parking it, and Mzoomin moves the window back to that value. AreaLayoutModel's ezu1 holds the
 * state, 1 for in and 0 for out, and is set before the fade is started. Both directions return
 * early while zooming() reports a running fade, and both pass exceptions to Exc::MR.
 */
#include "inspector/Zoom.h"

#include "foundation/Exc.h"
#include "foundation/HideShowModul.h"
#include "foundation/globalrunning.h"
#include "infolist/IPTCFieldProps.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/AreaWindows.h"
#include "inspector/PreviewHosts.h"
#include "inspector/Templates.h"
#include "inspector/hist.h"
#include "inspector/list.h"
#include "inspector/path.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "settings/ZelmoGlobals.h"
#include "windows/WindowFade.h"
#include "windows/WindowModul.h"
#include "windows/WindowParking.h"

#include <QApplication>
#include <QWidget>

AreaWindows& AreaWindows::standard()
{
    static AreaWindows none;
    return none;
}

namespace Zoom {

namespace {

constexpr int kLowestTop = 40;    // where a window stored at or above the screen's top comes back

// The companion windows in the order they are hidden and shown, each with its open setting.
QWidget* areaWindowIfOpen(int area, int state)
{
    // Only state 2 yields a window; any other state gives nullptr, which setShown ignores.
    return state == 2 ? AreaWindows::current().ownWindow(area) : nullptr;
}

QWidget* quickPreviewIfOpen()
{
    return AreaLayoutModel::current().ezuQP() == 1 ? PreviewWindows::current().quickprev(false) : nullptr;
}

template <class Window>
QWidget* navigationWindowIfOpen(int open)
{
    // existing() is asked rather than instance(), which for hist would make and open a window that
    // is not there.
    return open == 1 ? Window::existing() : nullptr;
}

void setShown(QWidget* window, bool shown)
{
    if (!window)
        return;
    if (shown)
        WindowParking::showWindow(window);
    else
        window->hide();
}

void showAreaWindows(bool shown)
{
    // The settings are only read here, so the same ones decide which windows zooming in shows
    // again.
    const AreaLayoutModel& layout = AreaLayoutModel::current();
    setShown(areaWindowIfOpen(2, layout.ezu2()), shown);
    setShown(areaWindowIfOpen(3, layout.ezu3()), shown);
    setShown(areaWindowIfOpen(4, layout.ezu4()), shown);
    setShown(quickPreviewIfOpen(), shown);
}

void showNavigationWindows(bool shown)
{
    setShown(navigationWindowIfOpen<path>(Masse::ezupath), shown);
    setShown(navigationWindowIfOpen<hist>(Masse::ezuHist), shown);
    setShown(navigationWindowIfOpen<Templates>(Masse::EzuTemp), shown);
    // Made only while it is open.
    setShown(IPTCFieldProps::existing(), shown);
}

}

bool zooming()
{
    return WindowFade::running(existingList()) != nullptr;
}

void Mzoomin()
{
    try {
        if (!StringKonstanten::Estartupfertig)
            return;
        HideShowModul::PrM2CheckVisibility();
        if (AreaLayoutModel::current().ezu1() != 0 || zooming())
            return;
        class list* window = existingList();
        if (!window)
            return;
        globalrunning::ccc(QStringLiteral("zoom in to ") + QString::number(Masse::eW1Y));
        // A stored top of 0 or -300 becomes 40 and is written back to the setting; 25 stays 25.
        if (Masse::eW1Y <= 0)
            Masse::eW1Y = kLowestTop;
        // Transparent before it comes back, so the fade starts from nothing.
        if (Masse::EuseSmoothResize)
            WindowModul::setTransparency(window, 100);
        WindowParking::moveWindow(window, WindowParking::windowLeft(window), Masse::eW1Y);
        AreaLayoutModel::current().setEzu1(1);
        window->Mzoomin();
        showAreaWindows(true);
        if (ZelmoGlobals::XXAutoScan)
            window->XXsetAutoscanTimer(true);
        showNavigationWindows(true);
        if (ZelmoGlobals::XXgetSelAfterZoom)
            window->XXgetTimedFinderselection();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.Mzoomin"));
    }
}

void Mzoomout()
{
    try {
        class list* window = existingList();
        // A window already parked must stop here: the callback below would otherwise store
        // kParkedTop as the top to come back to.
        if (!window || WindowParking::windowTop(window) == WindowParking::kParkedTop || zooming())
            return;
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        HideShowModul::PrM2CheckVisibility();
        showAreaWindows(false);
        if (ZelmoGlobals::XXAutoScan)
            window->XXsetAutoscanTimer(false);
        showNavigationWindows(false);
        AreaLayoutModel::current().setEzu1(0);
        // The top is kept once the window is out of sight: the user may still move it.
        QPointer<class list> faded = window;
        // The callback runs after the fade, when the window may already be destroyed; the QPointer
        // is then null and nothing is stored.
        window->Mzoomout([faded] {
            if (!faded)
                return;
            // The top is read before the move, which would replace it with the parked one.
            Masse::eW1Y = WindowParking::windowTop(faded);
            WindowParking::moveWindow(faded, WindowParking::windowLeft(faded), WindowParking::kParkedTop);
        });
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.Mzoomout"));
    }
}

}
