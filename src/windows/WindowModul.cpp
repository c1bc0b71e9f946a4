/*
 * Handles the program's window focus, stacking, placement and file drops. Focus calls first change
 * the flags on the title canvases and the remembered window, then show, raise and activate.
 * Placement calls collect the screens and the window's content rectangle and leave the arithmetic
 * to WindowPlacement. Drop registration stores a type list as a property on the widget, and one
 * shared event filter reads it during a drag.
 */
#include "windows/WindowModul.h"

#include "foundation/Exc.h"
#include "foundation/RegisteredFileTypes.h"
#include "desktop/KeyTracker.h"
#include "desktop/WindowLevels.h"
#include "settings/Masse.h"
#include "windows/TBMacWindows.h"
#include "windows/WINtitle.h"
#include "windows/WindowParking.h"

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <QUrl>

#include <algorithm>
#include <iterator>

namespace WindowModul {

namespace {

// In registration order; the MIME type each carries comes from the declared file types.
constexpr const char* kDropTypes[] = {
    "any", "APPL", "TEXT", "PICT", "8BPS", "clpt", "ttro", "PREF", "ttro", "ilma", "ilht", "URL ",
    "fold", "MACS", "XTip", "XTme", "XTqt", "VTME", "QTUD", "IPTC", "Pnd+", "XTex",
};

constexpr char kOwnItemType[] = "Pnd+";
// The link between registration and check: registerDropTypes writes this property and
// acceptedMimeTypes reads it.
constexpr char kDropTypesProperty[] = "acceptedDropTypes";

// Accepts a drag over a registered widget when it carries one of the widget's types; the
// drop itself goes on to the widget.
class DropTypeFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        try {
            if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove)
                return false;
            // Valid for both events, since QDragEnterEvent derives from QDragMoveEvent.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && acceptsDrop(widget, drag->mimeData()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            // The widget's own enter and move handlers don't see the drag, so the answer given
            // here stands.
            return true;
        } catch (...) {
            Exc::MR(std::current_exception(), QStringLiteral("DropTypeFilter"));
            return false;
        }
    }
};

DropTypeFilter* dropTypeFilter()
{
    // Owned by the application object, which must exist before the first call.
    static DropTypeFilter* filter = new DropTypeFilter(qApp);
    return filter;
}

void registerDropTypes(QWidget* target, bool withOwnItemType)
{
    try {
        if (!target)
            return;
        QStringList types;
        for (const char* type : kDropTypes) {
            if (!withOwnItemType && qstrcmp(type, kOwnItemType) == 0)
                continue;
            types.append(QString::fromLatin1(type));
        }
        target->setProperty(kDropTypesProperty, types);
        target->setAcceptDrops(true);
        // Registering a widget again replaces its type list and still leaves a single filter on
        // it.
        target->removeEventFilter(dropTypeFilter());
        target->installEventFilter(dropTypeFilter());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("AcceptFileDrop"));
    }
}

WindowPlacement placement()
{
    // Built anew for each call, so a screen added or removed meanwhile is taken into account.
    return WindowPlacement(screenAreas());
}

QRect contentRect(const QWidget* w)
{
    return {WindowParking::windowLeft(w), WindowParking::windowTop(w), w->width(), w->height()};
}

// The frame's height above the content as the window manager drew it; -1 before it has.
int frameAbove(const QWidget* w)
{
    const QWindow* window = w->windowHandle();
    // Margins that are all zero count as not drawn yet, so a visible window without a frame
    // answers -1 too.
    if (!w->isVisible() || !window || window->frameMargins().isNull())
        return -1;
    return window->frameMargins().top();
}

}

QList<ScreenArea> screenAreas()
{
    // When a source is set, it replaces the real screens for all placement here.
    if (EscreenSource)
        return EscreenSource();
    QList<ScreenArea> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append({screen->geometry(), screen->availableGeometry()});
    return areas;
}

Qt::KeyboardModifiers modifiersNow()
{
    return KeyTracker::current().modifiers();
}

bool MWhasWindowFocus(const QWidget* w)
{
    return w && QApplication::activeWindow() == w;
}

QWidget* GetUserFocusWindowTB()
{
    QWidget* active = QApplication::activeWindow();
    // Null when another kind of window is active, such as a tooltip or menu, or none at all.
    return TBMacWindows::programWindows().contains(active) ? active : nullptr;
}

void MWfocus(QWidget* w, bool setUserFocus)
{
    try {
        // The active window is left as it is, so this call doesn't raise it either.
        if (!w || MWhasWindowFocus(w))
            return;
        MWfocusWOshow(w, setUserFocus);
        WindowParking::showWindow(w);
        // If showing had no effect, there is nothing to raise or activate. The flags set by
        // MWfocusWOshow remain.
        if (!w->isVisible())
            return;
        WindowLevels::current().raise(w);
        // Activation asked for before the window was shown may have gone nowhere.
        if (setUserFocus)
            w->activateWindow();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MWfocus"));
    }
}

// Without setUserFocus only the title canvases change; the active window and the two remembered
// ones stay as they were.
void MWfocusWOshow(QWidget* w, bool setUserFocus)
{
    try {
        if (!w || MWhasWindowFocus(w))
            return;
        MWClearFocus(w);
        if (WINtitle* canvas = w->findChild<WINtitle*>())
            canvas->SetFrontWin();
        if (setUserFocus) {
            w->activateWindow();
            EactualFocus = w;
            ELastFocus = w;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MWfocusWOshow"));
    }
}

// Turns the title canvases of the program's windows to the back state. With a null except, no
// window is spared.
void MWClearFocus(const QWidget* except)
{
    try {
        for (QWidget* w : TBMacWindows::programWindows()) {
            if (w == except)
                continue;
            const QList<WINtitle*> canvases = w->findChildren<WINtitle*>();
            for (auto it = canvases.crbegin(); it != canvases.crend(); ++it)
                (*it)->SetBackWin();
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MWClearFocus"));
    }
}

// Forgets the edit field only. The remembered window in EactualFocus is kept, so
// MWactualWindowToFront still finds it.
void MWunfocus()
{
    Masse::Eeditfieldfocus.clear();
    EeditfieldfocusBol = false;
}

void MWactualWindowToFront()
{
    try {
        QWidget* w = EactualFocus.data();
        // A hidden window is not brought back by this call.
        if (!w || !w->isVisible())
            return;
        w->show();
        WindowLevels::current().raise(w);
        w->activateWindow();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MWactualWindowToFront"));
    }
}

void MWallWindowsToFront()
{
    try {
        const QList<QWidget*> windows = TBMacWindows::programWindows();
        if (windows.isEmpty())
            return;
        QWidget* front = windows.first();
        // The first window is shown even if it was hidden; the others are raised only when
        // visible.
        WindowParking::showWindow(front);
        // Raising from the back keeps the windows' own order once they all stand in front.
        WindowLevels& levels = WindowLevels::current();
        // With A, B, C from front to back, the order of raising is C, B, A, which leaves A on top
        // and C lowest.
        for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
            if ((*it)->isVisible())
                levels.raise(*it);
        }
        if (front->isVisible())
            front->activateWindow();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MWallWindowsToFront"));
    }
}

void focusOnClick(QWidget* w)
{
    // The keys are read now, not from the event: Command tested first.
    const Qt::KeyboardModifiers held = modifiersNow();
    if (!held.testFlag(Qt::ControlModifier))
        MWfocus(w, true);
    // Independent of the test above: with both keys held, all windows come forward without w being
    // focused first.
    if (held.testFlag(Qt::ShiftModifier))
        MWallWindowsToFront();
}

void setTransparency(QWidget* w, int percent)
{
    // Transparency is the reverse of Qt's opacity: 30 gives 0.7 and 100 gives 0.0. Values outside
    // 0 to 100 are clamped, so 130 acts as 100.
    if (w)
        w->setWindowOpacity(1.0 - qBound(0, percent, 100) / 100.0);
}

bool MWisMouseOverWindow(const QWidget* w)
{
    if (!w)
        return false;
    // Only the content counts; a pointer over the title bar is outside.
    return WindowPlacement::holdsStrictly(contentRect(w), QCursor::pos());
}

bool MWtestAllWindowsforMouseIn()
{
    try {
        for (const QWidget* w : TBMacWindows::programWindows()) {
            if (w->isVisible() && MWisMouseOverWindow(w))
                return true;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MWtestAllWindowsforMouseIn"));
    }
    return false;
}

int mouseOnScreen()
{
    return placement().screenAt(QCursor::pos());
}

WindowPlacement::TitleBar titleBarOf(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    // Tested before the size, so a frameless window of fixed size has no title bar. The window
    // must not be null; the callers here check that first.
    if (w->windowFlags().testFlag(Qt::FramelessWindowHint) || type == Qt::Popup
        || type == Qt::ToolTip || type == Qt::SplashScreen)
        return WindowPlacement::TitleBar::None;
    if (w->minimumSize() == w->maximumSize())
        return WindowPlacement::TitleBar::FixedDocument;
    return WindowPlacement::TitleBar::Standard;
}

int MWisWindowOnScreen(const QWidget* w)
{
    try {
        // The answer -1 also covers a null window and an exception, so MWpos treats a failed check
        // like a window that is off the screen.
        if (!w)
            return -1;
        return placement().onScreen(contentRect(w), titleBarOf(w), frameAbove(w));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MWisWindowOnScreen"));
        return -1;
    }
}

void MWpos(QWidget* w, int& left, int& top, bool check)
{
    try {
        if (!w)
            return;
        // The window moves before the check, because MWisWindowOnScreen judges where it stands and
        // not the numbers passed in. left and top change only when the fallback is used, and then
        // tell the caller the final corner.
        WindowParking::moveWindow(w, left, top);
        if (check && MWisWindowOnScreen(w) == -1) {
            const QPoint fallback = placement().fallbackTopLeft();
            left = fallback.x();
            top = fallback.y();
            WindowParking::moveWindow(w, left, top);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MWpos"));
    }
}

QPoint MWbesideWindow(const QWidget* w, const QWidget* other, const QList<const QWidget*>& neighbours)
{
    try {
        const WindowPlacement screens = placement();
        // A window that is missing, not shown or parked gives no useful place to stand beside.
        if (!w || !other || !WindowParking::isShown(other) || WindowParking::isParked(other))
            return screens.fallbackTopLeft();
        QList<QRect> taken;
        for (const QWidget* n : neighbours) {
            // w itself is left out, or its present place would count as taken.
            if (n && n != w && n->isVisible())
                taken.append(contentRect(n));
        }
        return screens.besideTopLeft(contentRect(other), w->size(), titleBarOf(w), taken);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MWbesideWindow"));
        return {};
    }
}

bool MWisWindowinMinMax(QWidget* w, int width, int height)
{
    try {
        if (!w)
            return false;
        // The resize happens whatever the answer is. With a minimum width of 200, asking for 150
        // leaves the window 200 wide and answers false, while asking for 200 can answer true.
        w->resize(width, height);
        // The asked size, not the one Qt clamped it to: a size at a limit is a size the user
        // could drag to, and one beyond it must not pass for the limit.
        return width >= w->minimumWidth() && width <= w->maximumWidth()
            && height >= w->minimumHeight() && height <= w->maximumHeight();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MWisWindowinMinMax"));
        return false;
    }
}

bool MWplacePopUpWindow(int top, int left, int& newTop, int& newLeft, QWidget* w)
{
    try {
        // newTop and newLeft are left untouched when there is no window.
        if (!w)
            return false;
        return placement().pullBack(top, left, w->size(), newTop, newLeft);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MWplacePopUpWindow"));
        return false;
    }
}

void MwAcceptFileDrop(QWidget* w)
{
    // Windows also take the program's own item type; canvases, list boxes and edit fields are
    // registered without it.
    registerDropTypes(w, true);
}

void CanvasAcceptFileDrop(QWidget* c)
{
    registerDropTypes(c, false);
}

void ListboxAcceptFileDrop(QWidget* l)
{
    registerDropTypes(l, false);
}

void EditfieldAcceptFileDrop(QWidget* e)
{
    registerDropTypes(e, false);
}

QString MWallFileTypes()
{
    // The same as the first fourteen entries of kDropTypes, in the same order, but written out
    // separately: a change to one does not reach the other.
    return QStringLiteral("any;APPL;TEXT;PICT;8BPS;clpt;ttro;PREF;ttro;ilma;ilht;URL ;fold;MACS");
}

QString mimeTypeForDropType(const QString& type)
{
    return RegisteredFileTypes::mimeTypeOf(type);
}

QStringList acceptedMimeTypes(const QWidget* w)
{
    QStringList mimes;
    if (!w)
        return mimes;
    // A widget that was never registered has no such property; the list is then empty and
    // acceptsDrop refuses every drag.
    for (const QString& type : w->property(kDropTypesProperty).toStringList()) {
        const QString mime = mimeTypeForDropType(type);
        // Types can repeat or share a MIME type ("ttro" is listed twice), and each needs testing
        // only once.
        if (!mimes.contains(mime))
            mimes.append(mime);
    }
    return mimes;
}

bool acceptsDrop(const QWidget* w, const QMimeData* data)
{
    if (!w || !data)
        return false;
    for (const QString& mime : acceptedMimeTypes(w)) {
        if (!data->hasFormat(mime))
            continue;
        if (mime != QLatin1String("text/uri-list"))
            return true;
        // A link list is a file drop only when it names a file here.
        const QList<QUrl> urls = data->urls();
        // One local file among web links is enough. With web links alone the loop goes on to the
        // remaining types.
        if (std::any_of(urls.cbegin(), urls.cend(), [](const QUrl& url) { return url.isLocalFile(); }))
            return true;
    }
    return false;
}

}
