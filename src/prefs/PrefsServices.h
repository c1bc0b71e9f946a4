#pragma once

#include <QString>

class FolderItem;
class lbp;

// The services the preferences pages' side effects go through. Each virtual calls the real
// service (its definition lives beside the pages that use it); tests override them to watch.
// Add what a page needs under its group; keep one line a call. A view that shows a setting is
// no service: it follows the setting (settings/SettingsModel).
class PrefsServices {
public:
    virtual ~PrefsServices() = default;

    // The window itself: the activator mode's layout
    virtual void makeProcessVisible();   // the program's windows shown, as before a mode change
    virtual void layoutMainWindow();     // the main window laid out again (MposAll(true, true))

    // Zooming, activator, hot keys, selection (pages 0, 2, 15, 17)
    virtual void bringProgramToFront();
    virtual void showZoomCorner();                                  // (re)opens the corner window
    virtual void hideZoomCorner();
    virtual void useHotKey(bool on, const QString& keys, int id);   // registers or removes, alerting
    virtual void registerHotKey(const QString& keys, int id);       // registers, alerting
    virtual void recordHotKey(QString& keys, QString& names);       // the modal hot-key dialog

    // Main window, information, dialogs, startup, enablers (pages 1, 3, 6, 9, 10), raw-text table (12)
    virtual int confirm(const QString& message);            // the alert with "OK" and "Stop": 1 or 2
    virtual void toolbarChanged();                          // the main window's tool bar laid out again
    virtual void saveAreaOrder(lbp& order);                 // the order stored, the shown info list rebuilt
    virtual int addLoginItem();                             // the program started at login: 0, or a code
    virtual QString applicationNameFor(const FolderItem& document);  // "" when none is found
    virtual void playDropSound();

    // JPEG, stored and automatic previews, text, raw text, ASCII, hex, IPTC (pages 4, 7, 8,
    // 11 to 14, 16, 17)
};
