#pragma once

#include <QMenuBar>
#include <QPointer>

class BuiltMenu;

// The application's one menu bar: five menus and their items, built once from a table. Every
// menu and item carries its name as the action's object name, so the rest of the program finds
// it by name. The bar runs the application's enabling pass before a menu opens and before a
// shortcut is matched.
class MainMenubar : public QMenuBar {
    Q_OBJECT
public:
    // The bar, built on the first call and made the application's menu bar.
    static MainMenubar* instance();

    ~MainMenubar() override;

    // The shortcut text an item was defined with ("O", "shift-P"); empty when none.
    static QString storedShortcut(const QAction* item);
    // The shortcut the enabling pass wants the item to answer to; the bar may hold it back
    // while an earlier enabled item answers to the same keys.
    static QKeySequence wantedShortcut(const QAction* item);
    static void setWantedShortcut(QAction* item, const QKeySequence& keys);

    // Every item (separators and submenu parents included) in menu order, submenus in place.
    QList<QAction*> itemsInOrder() const;

    // Gives each wanted shortcut to the first enabled, visible item in menu order that wants
    // it; later items that want the same keys answer to none, since Qt fires neither of two.
    // Keys no enabled item holds show beside the first disabled item that wants them.
    void keepShortcutsUnique();

    static constexpr char kStoredShortcut[] = "storedShortcut";
    static constexpr char kWantedShortcut[] = "wantedShortcut";

private:
    MainMenubar();
    BuiltMenu* newMenu(const char* name, const QString& caption, QWidget* parent);
};
