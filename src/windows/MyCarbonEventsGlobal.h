#pragma once

#include <QList>
#include <QObject>
#include <QPoint>

#include <functional>
#include <memory>

class QMenu;
class QWheelEvent;
class QWidget;
class QSystemTrayIcon;

// Receives what concerns the application as a whole: activation, front-application switches
// and launches, the global hot keys, the tray menu that stands in for the Dock menu, and the
// Escape key during a presentation. One instance, made at start-up and kept in
// Masse::CarbonEventsGlobal.
class MyCarbonEventsGlobal : public QObject {
    Q_OBJECT
public:
    MyCarbonEventsGlobal();
    ~MyCarbonEventsGlobal() override;

    // Connects the handlers to the desktop services; from then on the events arrive.
    void Listen();

    void ApplicationActived();
    void ApplicationDeactived();
    void ApplicationLaunched();
    void ApplicationSwitched();
    void HotKeyPressed(quint32 signature, int id);
    void HotKeyReleased(quint32 signature, int id);
    // The menu built now, or null when none may be shown; the object keeps it.
    QMenu* ApplicationGetDockTileMenu();
    // The tray icon's menu as it opens: the Dock menu's commands, then the menus of the bar.
    void fillTrayMenu(QMenu& menu);
    bool ProcessCommand(quint32 commandId);
    bool KeyboardRawKeyDown(int keyCode);
    // modifiers a Carbon mask, axis 1 vertical, delta in lines (positive: away from the user).
    // Scrolls the view under the mouse in the first of windows (frontmost first) that has one.
    bool MouseWheelMoved(int modifiers, int axis, int delta, const QPoint& mouse,
                         const QList<QWidget*>& windows);

    QMenu* dockmenu() const { return m_dockmenu.get(); }
    double lastdownofkey3 = 0;

    // The tick count the hot-key timing reads; tests set their own clock.
    std::function<qint64()> tickCount;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool wheel(QObject* watched, QWheelEvent* event);
    void showTrayIcon();

    std::unique_ptr<QMenu> m_dockmenu;
    qint64 m_lastWheel = -1;    // timestamp of the wheel event taken last
    std::unique_ptr<QMenu> m_trayMenu;
    QSystemTrayIcon* m_tray = nullptr;
    bool m_listening = false;
};
