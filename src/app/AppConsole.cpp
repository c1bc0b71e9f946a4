/*
 * Fills the hooks in xw::targets with functions that repaint, resize or move views of the main,
 * Preview and quick preview windows. Each hook looks its window up when it is called, not when it
 * is installed, so the hooks can be set before a window exists and hold no pointer to one. The
 * bool a hook returns tells the console whether there was a view to act on.
 */
#include "app/App.h"

#include "app/xw.h"
#include "infolist/InfoListbox.h"
#include "inspector/list.h"
#include "preview/TembryScrollCanvas2.h"
#include "preview/list2.h"
#include "preview/quickprev.h"

namespace {

// The developer console's test buttons on the main window's text views; false while there is
// no main window, so the console only beeps.
bool onMainView(const std::function<QWidget*(class list&)>& view, const std::function<void(QWidget*)>& action)
{
    class list* window = existingList();
    // The window can exist while the view asked for does not; both cases end in the same null
    // target and the answer false.
    QWidget* target = window ? view(*window) : nullptr;
    if (!target)
        return false;
    action(target);
    return true;
}

// The same on the Preview window's view, when the window is open.
void onPreviewWindowView(QWidget* (PreviewWindow::*view)() const, const std::function<void(QWidget*)>& action)
{
    // The pointer to member lets one helper serve both WASTEr and EditT. Nothing is returned, so a
    // closed Preview window goes unreported.
    list2* window = list2::existing();
    QWidget* target = window ? (window->*view)() : nullptr;
    if (target)
        action(target);
}

}

void App::installConsoleTargets()
{
    // repaint() draws before it returns, where update() would only queue a paint event.
    xw::targets.redrawMainRTF = [] { return onMainView([](class list& w) { return w.wasteR(); }, [](QWidget* v) { v->repaint(); }); };
    xw::targets.setMainRTFHeight = [](int height) {
        // Only the height changes: with height 200, a view of 600 by 300 becomes 600 by 200.
        return onMainView([](class list& w) { return w.wasteR(); }, [height](QWidget* v) { v->resize(v->width(), height); });
    };
    xw::targets.setMainPlainTextHeight = [](int height) {
        return onMainView([](class list& w) { return w.editT(); }, [height](QWidget* v) { v->resize(v->width(), height); });
    };
    xw::targets.setRTFViewsTop = [](int top) {
        // The answer speaks for the main window alone; the Preview window's view is moved either
        // way. The x position is kept, so with top 40 a view at (12, 90) goes to (12, 40).
        const bool moved = onMainView([](class list& w) { return w.wasteR(); }, [top](QWidget* v) { v->move(v->x(), top); });
        onPreviewWindowView(&PreviewWindow::WASTEr, [top](QWidget* v) { v->move(v->x(), top); });
        return moved;
    };
    xw::targets.setPlainTextViewsTop = [](int top) {
        const bool moved = onMainView([](class list& w) { return w.editT(); }, [top](QWidget* v) { v->move(v->x(), top); });
        onPreviewWindowView(&PreviewWindow::EditT, [top](QWidget* v) { v->move(v->x(), top); });
        return moved;
    };
    // Before any quick preview was opened there is nothing to redraw.
    xw::targets.setInfoListDefaultRowHeight = [](int height) {
        class list* window = existingList();
        if (!window || !window->t1())
            return false;
        window->t1()->setDefaultRowHeight(height);
        return true;
    };
    xw::targets.redrawQuickPreviewImage = [] {
        quickprev* window = quickprev::existing();
        // The window is tested before c1() is asked for, as the call needs an object; a window
        // without that view also answers false.
        if (!window || !window->c1())
            return false;
        window->c1()->repaint();
        return true;
    };
    xw::targets.redrawQuickPreview = [] {
        quickprev* window = quickprev::existing();
        if (!window)
            return false;
        window->repaint();
        return true;
    };
}
