/*
 * Routes hot keys, application switches, tray menu commands, the mouse wheel and key presses to
 * the window shell or to the control under the mouse. Listen makes the connections, installs the
 * object as an event filter on the application and queues the tray icon. Two shared states gate
 * much of this: a dialog lock above zero refuses hot keys, menu commands and wheel routing, and
 * until Estartupfertig is set hot keys, commands and application switches have no effect. The
 * handlers that call the shell catch their exceptions and report them through Exc::MR, so none
 * escapes into Qt's event delivery.
 */
#include "windows/MyCarbonEventsGlobal.h"

#include "formats/FourCharCode.h"
#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "desktop/ApplicationMenuBar.h"
#include "desktop/FrontApplication.h"
#include "desktop/HotKeys.h"
#include "desktop/MacKeyCodes.h"
#include "platform/TickCount.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "settings/ZelmoGlobals.h"
#include "windows/WheelScrollable.h"
#include "windows/WindowShell.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QWheelEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

constexpr int kShowHideKey = 1;
constexpr int kSelectionKey = 2;
constexpr int kQuickPreviewKey = 3;
constexpr qint64 kLongPressTicks = 60;

// The command is a four-character code written as text. It is turned into a number for the action
// and back into text in ProcessCommand, so a new entry also needs its branch there.
struct DockItem {
    const char* text;
    const char* command;    // empty for the separator
};

constexpr DockItem kDockItems[] = {
    {"Get Selection", "FIN1"},
    {"-", ""},
    {"Get Selection Automatically", "FIN3"},
    {"Treat selection as group", "FIN4"},
};

constexpr int kVerticalAxis = 1;
constexpr int kOptionWheelFactor = 4;

// Strictly inside: the edge pixels belong to nothing.
bool strictlyInside(const QPoint& p, int left, int top, int width, int height)
{
    // With left 100 and width 50, x counts from 101 to 149.
    return left < p.x() && p.x() < left + width && top < p.y() && p.y() < top + height;
}

// Positive steps scroll towards the top, as a wheel turned away from the user does: value 10 and 3
// steps give 7.
void scrollBy(QScrollBar* bar, int steps)
{
    bar->setValue(bar->value() - steps);    // the bar keeps itself in range
}

enum class WheelKind { None, EditField, StyledText, List, HexView, ImageView };

// The Qt classes are tested first, so a control that is one of them and also a WheelScrollable
// gets its kind from the Qt class. applyWheel asks in the opposite order, so such a control still
// scrolls itself.
WheelKind kindOf(QWidget* control)
{
    if (qobject_cast<QPlainTextEdit*>(control))
        return WheelKind::EditField;
    if (qobject_cast<QTextEdit*>(control))
        return WheelKind::StyledText;
    if (qobject_cast<QAbstractItemView*>(control))
        return WheelKind::List;
    if (const auto* own = dynamic_cast<WheelScrollable*>(control)) {
        switch (own->wheelKind()) {
        case WheelScrollable::Kind::List:
            return WheelKind::List;
        case WheelScrollable::Kind::HexView:
            return WheelKind::HexView;
        case WheelScrollable::Kind::ImageView:
            return WheelKind::ImageView;
        }
    }
    return WheelKind::None;
}

// A WheelScrollable gets the plain delta and works out its own distance. For the Qt controls the
// delta is converted to the unit of their scroll bar. HexView and ImageView come only from a
// WheelScrollable, so they need no branch below.
void applyWheel(QWidget* control, WheelKind kind, int delta)
{
    if (auto* own = dynamic_cast<WheelScrollable*>(control)) {
        own->wheelScroll(delta);
        return;
    }
    if (kind == WheelKind::EditField) {
        scrollBy(static_cast<QPlainTextEdit*>(control)->verticalScrollBar(), delta);   // lines
    } else if (kind == WheelKind::StyledText) {
        // This bar counts pixels, not lines: a delta of 3 with a single step of 20 moves it by 60.
        QScrollBar* bar = static_cast<QTextEdit*>(control)->verticalScrollBar();
        scrollBy(bar, delta * bar->singleStep());
    } else if (kind == WheelKind::List) {
        auto* view = static_cast<QAbstractItemView*>(control);
        // A view that scrolls per item has a bar counting items, so one step is one item;
        // otherwise the bar counts pixels and needs its single step.
        const int unit = view->verticalScrollMode() == QAbstractItemView::ScrollPerItem
                             ? 1 : view->verticalScrollBar()->singleStep();
        scrollBy(view->verticalScrollBar(), delta * unit);
    }
}

bool dialogLocked()
{
    return globalrunning::EdialogLock > 0;
}

bool ourSignature(quint32 signature)
{
    // Four-character codes are compared as texts.
    return FourCharCode::toText(signature) == Masse::EmyCreatorCode;
}

}

// Both the press and the release of the preview key read the time through this member, so the two
// values come from one clock.
MyCarbonEventsGlobal::MyCarbonEventsGlobal()
    : tickCount(&TickCount::now)
{
}

MyCarbonEventsGlobal::~MyCarbonEventsGlobal()
{
    // The object may outlive the application object at exit.
    if (m_listening && qApp)
        qApp->removeEventFilter(this);
    // The icon was made without a parent, so it is deleted here. Its menu is a member and goes
    // only after this body, so the icon does not outlive the menu it shows.
    delete m_tray;
}

void MyCarbonEventsGlobal::Listen()
{
    try {
        // A second round of connections would run each handler twice, and a show/hide key would
        // undo itself.
        if (m_listening)
            return;
        // Set before the connections, so a later call does not repeat those already made if one of
        // the steps below throws.
        m_listening = true;
        HotKeys* hotKeys = &HotKeys::current();
        connect(hotKeys, &HotKeys::pressed, this, &MyCarbonEventsGlobal::HotKeyPressed);
        connect(hotKeys, &HotKeys::released, this, &MyCarbonEventsGlobal::HotKeyReleased);
        FrontApplication* front = &FrontApplication::current();
        front->setOwnCreatorCode(Masse::EmyCreatorCode);
        connect(front, &FrontApplication::switched, this, &MyCarbonEventsGlobal::ApplicationSwitched);
        connect(front, &FrontApplication::launched, this, &MyCarbonEventsGlobal::ApplicationLaunched);
        // Every state other than active counts as leaving: inactive, hidden and suspended alike.
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                ApplicationActived();
            else
                ApplicationDeactived();
        });
        qApp->installEventFilter(this);

        // Asking whether the desktop has a tray is a round trip to the session bus and one to
        // the display server: the icon comes a moment after the start-up, not on its way.
        QTimer::singleShot(0, this, &MyCarbonEventsGlobal::showTrayIcon);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MyCarbonEventsGlobal.Listen"));
    }
}

void MyCarbonEventsGlobal::showTrayIcon()
{
    try {
        // The tray stands in for the Dock icon where the desktop has one.
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            return;
        m_trayMenu = std::make_unique<QMenu>();
        // The menu starts empty and is filled at each opening, so its check marks and the dialog
        // lock are those of that moment.
        connect(m_trayMenu.get(), &QMenu::aboutToShow, this, [this] {
            fillTrayMenu(*m_trayMenu);
        });
        QIcon icon = QApplication::windowIcon();
        if (icon.isNull())
            icon = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
        m_tray = new QSystemTrayIcon(icon);
        m_tray->setToolTip(Masse::EmyName);
        m_tray->setContextMenu(m_trayMenu.get());
        m_tray->show();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MyCarbonEventsGlobal.showTrayIcon"));
    }
}

// The entries are borrowed: they belong to m_dockmenu and to the menu bar, and adding them here
// does not change that. Clearing deletes only what this menu owns itself, such as the separator.
void MyCarbonEventsGlobal::fillTrayMenu(QMenu& menu)
{
    try {
        menu.clear();
        // Nothing while a dialog holds the lock (the Dock menu beeped).
        QMenu* dock = ApplicationGetDockTileMenu();
        // Null means that a dialog holds the lock or that building failed; the menus of the bar
        // are then left out too, and the tray menu stays empty.
        if (!dock)
            return;
        menu.addActions(dock->actions());
        // The menus of the bar too: on a desktop with a tray they are reachable while no
        // window of the program is open.
        if (QMenuBar* bar = ApplicationMenuBar::get()) {
            menu.addSeparator();
            menu.addActions(bar->actions());
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MyCarbonEventsGlobal.fillTrayMenu"));
    }
}

void MyCarbonEventsGlobal::ApplicationActived()
{
    try {
        WindowShell& app = WindowShell::current();
        // EzuS is 1 in the state that Escape ends through endPresentation. Coming to the front
        // must not zoom windows in during it.
        if (!StringKonstanten::Estartupfertig || app.EzuS() == 1)
            return;
        app.M_Frontcheck();
        app.Mzoomin();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MyCarbonEventsGlobal.ApplicationActived"));
    }
}

void MyCarbonEventsGlobal::ApplicationDeactived()
{
    try {
        WindowShell::current().IconFamilyClose();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MyCarbonEventsGlobal.ApplicationDeactived"));
    }
}

void MyCarbonEventsGlobal::ApplicationLaunched()
{
    // A new application may have come to the front: the same check as a switch.
    ApplicationSwitched();
}

void MyCarbonEventsGlobal::ApplicationSwitched()
{
    try {
        if (StringKonstanten::Estartupfertig)
            WindowShell::current().XXcheckFrontApp();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MyCarbonEventsGlobal.ApplicationSwitched"));
    }
}

void MyCarbonEventsGlobal::HotKeyPressed(quint32 signature, int id)
{
    try {
        if (!WindowShell::isInstalled())
            return;
        WindowShell& app = WindowShell::current();
        // Tested before the signature and the id, so any hot key reported here beeps while a
        // dialog is open.
        if (dialogLocked()) {
            app.beep();
            return;
        }
        if (!StringKonstanten::Estartupfertig || !ourSignature(signature))
            return;
        switch (id) {
        case kShowHideKey:
            if (app.ezu1() == 1)
                app.Mzoomout();
            else
                app.Mzoomin();
            break;
        case kSelectionKey:
            // A parked main window still counts as visible: the selection comes without it.
            if (!app.mainWindowVisible())
                app.Mzoomin();
            app.XXGetFinderSelection();
            break;
        case kQuickPreviewKey:
            if (app.EzuS() == 1)
                break;
            // A press toggles the preview: ezuQP of 0 asks for it to open, any other value for it
            // to close.
            app.MopenQuickprev(app.ezuQP() == 0);
            // Taken after the call above, so the time spent opening the preview does not count as
            // holding the key.
            lastdownofkey3 = static_cast<double>(tickCount());
            break;
        default:
            break;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MyCarbonEventsGlobal.HotKeyPressed"));
    }
}

// Only the preview key does something on release. Pressed at tick 1000 and released at 1030, it
// was a tap and the preview stays as the press left it; released at 1061 it was held for 61 ticks,
// more than kLongPressTicks, and the preview closes. Exactly 60 still counts as a tap.
void MyCarbonEventsGlobal::HotKeyReleased(quint32 signature, int id)
{
    try {
        WindowShell& app = WindowShell::current();
        if (dialogLocked()) {
            app.beep();
            return;
        }
        if (!StringKonstanten::Estartupfertig || !ourSignature(signature) || id != kQuickPreviewKey
            || app.EzuS() == 1)
            return;
        // Held for more than a second: the preview showed only while the key was down.
        if (static_cast<double>(tickCount()) - lastdownofkey3 > kLongPressTicks)
            app.MopenQuickprev(false);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MyCarbonEventsGlobal.HotKeyReleased"));
    }
}

// Builds the menu anew at each call, so the check marks follow the current settings. m_dockmenu
// owns the result: the caller must not delete it, and the pointer is good only until the next
// successful call. Null when a dialog holds the lock or building fails.
QMenu* MyCarbonEventsGlobal::ApplicationGetDockTileMenu()
{
    try {
        WindowShell& app = WindowShell::current();
        if (dialogLocked()) {
            app.beep();
            return nullptr;
        }
        auto menu = std::make_unique<QMenu>(QStringLiteral("Dockmenu"));
        for (const DockItem& item : kDockItems) {
            const QString text = QString::fromLatin1(item.text);
            if (text == QLatin1String("-")) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(text);
            const quint32 command = FourCharCode::fromText(QString::fromLatin1(item.command));
            action->setData(command);
            bool checked = false;
            if (command == FourCharCode::fromText(QStringLiteral("FIN3")))
                checked = ZelmoGlobals::XXAutoScan;
            else if (command == FourCharCode::fromText(QStringLiteral("FIN4")))
                checked = app.selectionShownAsGroup();
            // Only an entry that is on becomes checkable. A click also flips its mark, but the
            // next build sets it from the program's state again.
            if (checked) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            connect(action, &QAction::triggered, this, [this, command] { ProcessCommand(command); });
        }
        // Replaces the previous menu and deletes it with its actions. Done last, so an exception
        // while building leaves the old menu in place.
        m_dockmenu = std::move(menu);
        return m_dockmenu.get();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MyCarbonEventsGlobal.ApplicationGetDockTileMenu"));
        return nullptr;
    }
}

// True only when a command was recognised and carried out; refused, unknown and failed commands
// give false.
bool MyCarbonEventsGlobal::ProcessCommand(quint32 commandId)
{
    try {
        if (!WindowShell::isInstalled() || !StringKonstanten::Estartupfertig || dialogLocked())
            return false;
        WindowShell& app = WindowShell::current();
        globalrunning::ccc(QStringLiteral("Process Command with ID ") + QString::number(commandId) + QStringLiteral("."));
        // Commands count only once a dock menu has been built.
        if (!m_dockmenu)
            return false;
        const QString command = FourCharCode::toText(commandId);
        if (command == QLatin1String("FIN1")) {
            app.XXGetFinderSelection();
            return true;
        }
        if (command == QLatin1String("FIN3")) {
            app.XXSwitchAutoScan();
            return true;
        }
        if (command == QLatin1String("FIN4")) {
            app.XXsetGroupinfo();
            return true;
        }
        return false;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MyCarbonEventsGlobal.ProcessCommand"));
        return false;
    }
}

bool MyCarbonEventsGlobal::KeyboardRawKeyDown(int keyCode)
{
    try {
        WindowShell& app = WindowShell::current();
        if (app.EzuS() == 1 && keyCode == MacKeyCodes::kEscapeKey)
            app.endPresentation(true);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MyCarbonEventsGlobal.KeyboardRawKeyDown"));
    }
    return false;    // the key goes on to the window's own handling
}

// Goes through the windows in the given order and scrolls the first fitting control under the
// mouse; true tells the event filter to swallow the event. A window that holds the mouse but no
// such control passes the search on to the next one.
bool MyCarbonEventsGlobal::MouseWheelMoved(int modifiers, int axis, int delta, const QPoint& mouse,
                                           const QList<QWidget*>& windows)
{
    try {
        if (dialogLocked() || axis != kVerticalAxis)
            return false;
        // With the Option key a delta of 1 becomes 4 and -2 becomes -8.
        if (modifiers & MacKeyCodes::kOptionMask)
            delta *= kOptionWheelFactor;
        for (QWidget* window : windows) {
            if (!window)
                continue;
            const QPoint origin = window->mapToGlobal(QPoint(0, 0));
            if (!strictlyInside(mouse, origin.x(), origin.y(), window->width(), window->height()))
                continue;
            const QList<QWidget*> controls = window->findChildren<QWidget*>();
            // Backwards, so where two controls overlap the later one in the list wins.
            for (qsizetype i = controls.size() - 1; i >= 0; --i) {
                QWidget* control = controls.at(i);
                const WheelKind kind = kindOf(control);
                if (kind == WheelKind::None)
                    continue;
                // Comes before the position test: lists visited on the way are told about the
                // wheel even when the mouse is not over them.
                if (kind == WheelKind::List) {
                    if (auto* own = dynamic_cast<WheelScrollable*>(control))
                        own->wheelPassedBy();
                }
                // Screen coordinates, to match the mouse: a control at (10, 20) in a window whose
                // origin is (300, 200) stands at (310, 220).
                const QPoint at = control->mapTo(window, QPoint(0, 0)) + origin;
                if (control->isVisibleTo(window)
                    && strictlyInside(mouse, at.x(), at.y(), control->width(), control->height())) {
                    applyWheel(control, kind, delta);
                    return true;
                }
            }
        }
        return false;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MyCarbonEventsGlobal.MouseWheelMoved"));
        return false;
    }
}

bool MyCarbonEventsGlobal::wheel(QObject* watched, QWheelEvent* event)
{
    // The event climbs from the widget under the mouse to its parents: route it once.
    if (!watched->isWidgetType() || static_cast<qint64>(event->timestamp()) == m_lastWheel)
        return false;
    // Kept before routing, so when no control takes the event, its repeats at the parent widgets
    // go straight to Qt's own handling without another search.
    m_lastWheel = static_cast<qint64>(event->timestamp());
    const QPoint angle = event->angleDelta();
    // A purely sideways turn gets axis 0, which MouseWheelMoved declines, so Qt handles it as
    // usual.
    const int axis = angle.y() != 0 ? kVerticalAxis : 0;
    // One wheel notch is 120 units: -240 gives -2 and 200 gives 1. A touchpad's 40 gives 0, which
    // the next step raises to 1.
    int delta = angle.y() / 120;
    if (delta == 0 && angle.y() != 0)
        delta = angle.y() > 0 ? 1 : -1;     // fine-grained wheels: at least a line
    // The window that received the event is searched first, so its controls win over those of
    // other windows at the same place.
    QWidget* front = static_cast<QWidget*>(watched)->window();
    QList<QWidget*> windows = {front};
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != front)
            windows.append(w);
    }
    const int modifiers = MacKeyCodes::carbonMaskFor(static_cast<int>(event->modifiers()));
    return MouseWheelMoved(modifiers, axis, delta, event->globalPosition().toPoint(), windows);
}

// A wheel event ends here once a control has been scrolled by it. Key presses are only watched and
// go on to their widget.
bool MyCarbonEventsGlobal::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel)
        return wheel(watched, static_cast<QWheelEvent*>(event));
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    // A key press travels up from the focus widget; take it once, where it starts.
    QWidget* target = QApplication::focusWidget();
    // Without a focus widget the active window stands in, so Escape still works there; with
    // neither, the key is ignored.
    if (!target)
        target = QApplication::activeWindow();
    if (target && watched == target) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A key held down counts once.
        if (!key->isAutoRepeat()) {
            const int code = MacKeyCodes::macCodeForQtKey(key->key(), key->modifiers() & Qt::KeypadModifier);
            // Zero is a real code, the one of the A key, so only negative values are left out.
            if (code >= 0)
                KeyboardRawKeyDown(code);
        }
    }
    return QObject::eventFilter(watched, event);
}
