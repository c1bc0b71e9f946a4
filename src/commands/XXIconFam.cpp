/*
 * Carries a press, drag and release on the button through to one pop-up window, with iconwindowref
 * as the shared state. MouseDown asks the current IconFamilyPopup to show the main window's item
 * and sets the pointer only when that succeeds; mouseDrag and mouseUp do nothing while it is null.
 * A window that closes by itself reports through popupClosed(), which nulls the pointer again.
 */
#include "commands/XXIconFam.h"

#include "foundation/Exc.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "multimedia/SystemBeep.h"
#include "platform/TickCount.h"
#include "resources/ProjectPictures.h"
#include "windows/TBMacWindows.h"

#include <exception>

namespace {

qint64 iconFamTicks()
{
    // An installed clock goes before TickCount. The press and the release both read the time here,
    // since mouseUp compares the two.
    return XXIconFam::tickCount ? XXIconFam::tickCount() : TickCount::now();
}

}

IconFamilyPopup& IconFamilyPopup::standard()
{
    static IconFamilyPopup none;
    return none;
}

XXIconFam::XXIconFam(QWidget* parent)
    : TembryButton(parent)
{
    // The window's part in a press: it focuses itself first.
    events.mousedown = [this](int x, int y) { return mousedown ? mousedown(x, y) : false; };
}

XXIconFam::~XXIconFam()
{
    // The window was handed a reference to this button, so it is closed while the button can still
    // take popupClosed().
    if (iconwindowref)
        iconwindowref->close();
}

void XXIconFam::popupClosed()
{
    iconwindowref = nullptr;
}

void XXIconFam::open()
{
    try {
        setBalloonhelp(QStringLiteral("Icon family"));
        setArrow(21);
        setButtonType(3);
        setMaskIcon(XBiconfamily());
        setIconalign(2);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXIconFam.Open"));
    }
    // Outside the try block: a failure in the setup above is reported, and the button still opens.
    TembryButton::open();
    if (opened)
        opened();
}

bool XXIconFam::MouseDown(int X, int Y)
{
    try {
        if (events.mousedown)
            events.mousedown(X, Y);
        klicktime = iconFamTicks();
        dragged = false;
        if (iconwindowref) {
            IconFamilyPopup* shown = iconwindowref;
            // Cleared before close(), so the button is already idle when the window answers with
            // popupClosed().
            iconwindowref = nullptr;
            shown->close();
        }
        oldx = X;
        oldy = Y;
        // The item the main window shows; none in a group display.
        const XZelmoArray* set = ItemSet::shared().rules();
        const FolderItem item = set ? set->model().shownItem() : FolderItem();
        if (!item.isNil() && item.Exists()) {
            IconFamilyPopup& popup = IconFamilyPopup::current();
            // Three pixels above the lower edge: in a button 30 high the point is at y 27, so the
            // window overlaps it slightly.
            const QPoint at = mapToGlobal(QPoint(0, height() - 3));
            if (popup.mshowicons(*this, at.x(), at.y(), item)) {
                iconwindowref = &popup;
                return true;
            }
        }
        SystemBeep::current().beep();
        return false;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXIconFam.MouseDown"));
        return false;
    }
}

void XXIconFam::mouseDrag(int x, int y)
{
    try {
        if (!iconwindowref)
            return;
        // Two pixels are a shaking hand, three a drag; once a drag, the press stays one.
        if (x > oldx + kDragSlop || x < oldx - kDragSlop || y > oldy + kDragSlop || y < oldy - kDragSlop)
            dragged = true;
        iconwindowref->update();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXIconFam.MouseDrag"));
    }
}

void XXIconFam::mouseUp(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    try {
        if (!iconwindowref)
            return;
        // All three must hold for a click. Pressed at tick 100, a release at 160 still counts, one
        // at 161 does not and goes on to up().
        if (!dragged && iconFamTicks() <= klicktime + kClickTicks && !iconwindowref->mouseOver()) {
            // A click: the window stays until it loses the focus or is clicked into.
            TBMacWindows::DialogStop(2);
            iconwindowref->stayOpenUntilFocusLost();
            return;
        }
        IconFamilyPopup* shown = iconwindowref;
        iconwindowref = nullptr;
        shown->up();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXIconFam.MouseUp"));
    }
}
