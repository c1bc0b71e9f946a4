/*
 * Builds the application's menu bar from one constant table and decides which item holds each
 * shortcut. The constructor walks the table once, creating menus, submenus and items that start
 * disabled, and stores each item's desired keys as a property instead of setting them directly.
 * Opening a menu, or pressing a key with a modifier, requests an enabling pass, which changes the
 * items' state and wishes. keepShortcutsUnique then turns those wishes into real shortcuts, so it
 * has to run again after such changes.
 */
#include "app/MainMenubar.h"

#include "controls/BuiltMenu.h"
#include "foundation/Exc.h"
#include "desktop/ApplicationMenuBar.h"
#include "desktop/MacKeyCodes.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QSet>

namespace {

// Item, Preferences and Quit rows differ only in the menu role they get; Submenu and SubItem rows
// steer where the following rows land.
enum class Row { Menu, Item, Separator, Submenu, SubItem, Preferences, Quit };

struct ItemRow {
    Row row;
    const char* name;        // "" for an unnamed separator
    const char* caption;
    const char* shortcut;    // as stored: a key, or a modifier word, "-" and a key
};

// The bar as defined, menu by menu. The application menu's items stand at the end of Help.
constexpr ItemRow kBar[] = {
    {Row::Menu, "gFile", "File", ""},
    {Row::Submenu, "Mnew", "New", ""},
    {Row::SubItem, "EFnewTextfile", "New Text File", ""},
    {Row::SubItem, "EFNewRTFFile", "New RTF File", ""},
    {Row::Item, "EFfileopen", "Open ", "O"},
    {Row::Separator, "", "-", ""},
    {Row::Item, "filesavetext", "Save Text", "S"},
    {Row::Item, "fileprintersetup", "Page Setup...", "shift-P"},
    {Row::Item, "fileprinttext", "Print...", "P"},
    {Row::Separator, "", "-", ""},
    {Row::Item, "EFshoworiginal", "Resolve Alias", "R"},
    {Row::Item, "EFaddtofavorites", "Add to Favorites", "T"},
    {Row::Separator, "space2", "-", ""},
    {Row::Item, "makepreview", "Create Preview(s)", "G"},
    {Row::Item, "makeThumb", "Create Icon", "option-G"},
    {Row::Item, "efdeleteresource", "Delete Resource", ""},
    {Row::Separator, "space3", "-", ""},
    {Row::Item, "EFmovetotrash", "Move to Trash", ""},
    {Row::Item, "EFQuickdelete", "Delete", "Option"},
    {Row::Item, "EFputawayvolume", "Eject Volume", "E"},
    {Row::Separator, "space4", "-", ""},
    {Row::Preferences, "Prefs", "Preferences", ","},
    {Row::Quit, "FileQuit", "Quit", "Q"},

    {Row::Menu, "gEdit", "Edit", ""},
    {Row::Item, "editundo", "Undo", "Z"},
    {Row::Item, "Editredo", "Redo", "Shift-Z"},
    {Row::Separator, "", "-", ""},
    {Row::Item, "editcut", "Cut", "X"},
    {Row::Item, "editcopy", "Copy", "C"},
    {Row::Item, "editpaste", "Paste", "V"},
    {Row::Item, "editclear", "Delete", ""},
    {Row::Item, "EFcopy", "Copy Item", "C"},
    {Row::Item, "EFpastecopy", "Paste Item", "V"},
    {Row::Item, "EFpastemove", "Paste Item (Move)", "Shift-V"},
    {Row::Item, "editselectall", "Select All", "A"},
    {Row::Separator, "", "-", ""},
    {Row::Submenu, "Mfind", "Search", ""},
    {Row::SubItem, "Hfindhex", "Find Hex...", "F"},
    {Row::SubItem, "HfindAsciiZ", "Find Ascii...", "Shift-F"},
    {Row::SubItem, "HfindHexG", "Find Next Hex", "G"},
    {Row::SubItem, "HfindAsciiG", "Find Next Ascii", "Shift-G"},
    {Row::SubItem, "Tfind", "Find...", "F"},
    {Row::SubItem, "TfindG", "Find Next", "G"},

    {Row::Menu, "windows", "Windows", ""},
    {Row::Item, "Fileshowmain", "Zoom", ""},
    {Row::Item, "XXquickpreview", "Show Quick Preview", ""},
    {Row::Item, "XXgetSelection", "Get Finder Selection", ""},
    {Row::Separator, "", "-", ""},
    {Row::Item, "showInfo", "Info", "1"},
    {Row::Item, "showPreview", "Preview", "2"},
    {Row::Item, "showcomment", "Comment", "3"},
    {Row::Separator, "", "-", ""},
    {Row::Item, "showhistory", "Show History Window", "5"},
    {Row::Item, "showpath", "Path", "6"},
    {Row::Item, "ShowInfoFieldProp", "IPTC/QT Field Info", "8"},
    {Row::Item, "ShowResourceEdit", "Show Resource Viewer", "9"},
    {Row::Item, "ShowMag", "Show Magnifier", ""},
    {Row::Separator, "", "-", ""},
    {Row::Item, "winpresenter", "Start Presentation", ""},
    {Row::Item, "winpresenterhide", "Close Presentation", ""},
    {Row::Item, "Fileprefs", "Preferences", ""},
    {Row::Separator, "space6", "-", ""},
    {Row::Item, "showall", "All Windows to Front", "H"},
    {Row::Separator, "", "-", ""},
    {Row::Item, "MZeroPos", "Reset Window Positions", ""},
    {Row::Separator, "", "-", ""},
    {Row::Item, "winswitchEmbedding", "Group Windows", ""},

    {Row::Menu, "ghelp", "Help", ""},
    {Row::Item, "vyhelp", "Help", ""},
    {Row::Item, "ShowiTips", "Show Tips", ""},
    {Row::Item, "support", "Ostrel Support", ""},
    {Row::Separator, "", "-", ""},
    {Row::Item, "About", "About...", ""},
    {Row::Separator, "", "-", ""},
    {Row::Item, "Mqweb", "Ostrel website", ""},
    {Row::Item, "MQcheckversion", "Version check", ""},

    {Row::Menu, "navi", "Navigation", ""},
    {Row::Item, "NaviPrev", "Previous Item", "<"},
    {Row::Item, "naviNext", "Next Item", ">"},
    {Row::Separator, "", "-", ""},
};

// The QPointer turns null when the bar is destroyed, so a later instance() call builds a new bar
// instead of returning a dangling pointer.
QPointer<MainMenubar>& theBar()
{
    static QPointer<MainMenubar> bar;
    return bar;
}

// A key with Command, Option or Control held may be a menu shortcut: the items must be set
// before Qt matches it. The event climbs from the focus object to its window; one pass serves
// it. Not the bar's own filter: the bar adds and removes that one for its Alt-key handling.
class ShortcutWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt sends ShortcutOverride before it matches shortcuts, which leaves time to update the
        // items. The cast below is sound because events of this type are QKeyEvents.
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QObject* focus = QGuiApplication::focusObject();
            // With a focus object, only its own delivery counts, and the repeats for its parents
            // are passed over. Without one, the delivery to the window is taken instead.
            const bool first = focus ? watched == focus : watched->isWindowType();
            if (first && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
                ApplicationMenuBar::requestEnabling();
        }
        // Returning false lets the event continue; the filter only observes, and returning true
        // would swallow the key.
        return false;
    }
};

// Depth first, with a submenu's own action placed before its contents. This order decides who wins
// a contested shortcut.
void collect(const QList<QAction*>& actions, QList<QAction*>& into)
{
    for (QAction* action : actions) {
        into.append(action);
        if (QMenu* menu = action->menu())
            collect(menu->actions(), into);
    }
}

}

MainMenubar* MainMenubar::instance()
{
    if (!theBar()) {
        // The bar is registered only once its constructor has finished. The constructor must not
        // call instance() itself, because the pointer is still null then and a second bar would be
        // started.
        theBar() = new MainMenubar();
        ApplicationMenuBar::set(theBar());
    }
    return theBar();
}

MainMenubar::MainMenubar()
{
    setObjectName(QStringLiteral("MainMenubar"));
    // Where the desktop exports application menus (a D-Bus menu registrar) Qt hands the bar
    // to it; elsewhere the bar sits in the window that carries it.
    BuiltMenu* menu = nullptr;
    // The submenu that SubItem rows go into; null while none is open.
    BuiltMenu* submenu = nullptr;
    for (const ItemRow& row : kBar) {
        const QString name = QLatin1String(row.name);
        const QString caption = QString::fromUtf8(row.caption);
        if (row.row == Row::Menu) {
            // menu remains the target for the rows up to the next Menu row, so the table has to
            // begin with one.
            menu = newMenu(row.name, caption, this);
            addMenu(menu);
            submenu = nullptr;
            continue;
        }
        if (row.row == Row::Submenu) {
            submenu = newMenu(row.name, caption, menu);
            menu->addMenu(submenu);
            // A submenu's action starts disabled like an item, and the enabling pass decides when
            // it opens. The top-level menus are left enabled.
            submenu->menuAction()->setEnabled(false);
            continue;
        }
        // SubItem rows must directly follow their Submenu row or another SubItem. Any other row, a
        // separator included, closes the submenu, and a SubItem after that would find a null
        // pointer.
        BuiltMenu* into = row.row == Row::SubItem ? submenu : menu;
        if (row.row != Row::SubItem)
            submenu = nullptr;
        QAction* item = row.row == Row::Separator ? into->addSeparator() : into->addAction(caption);
        item->setObjectName(name);
        if (row.row == Row::Separator)
            continue;
        // An explicit NoRole switches off Qt's guessing by caption, which on macOS could move
        // "About..." or the second "Preferences" item into the application menu.
        item->setMenuRole(row.row == Row::Preferences ? QAction::PreferencesRole
                          : row.row == Row::Quit      ? QAction::QuitRole
                                                      : QAction::NoRole);
        // The bar may sit in any of the program's windows; its keys work in all of them.
        item->setShortcutContext(Qt::ApplicationShortcut);
        // An item without keys reads as one with none: no property to hold.
        if (*row.shortcut) {
            item->setProperty(kStoredShortcut, QString::fromLatin1(row.shortcut));
            // This records only the wish; the item's real shortcut stays empty until
            // keepShortcutsUnique assigns it.
            setWantedShortcut(item, MacKeyCodes::menuShortcut(QString::fromLatin1(row.shortcut)));
        }
        // Disabled until the first enabling pass decides.
        item->setEnabled(false);
    }
    // Everything is still disabled here, so the first item in the table wins: "editcopy" shows the
    // keys for "C", and "EFcopy", which wants the same ones, shows none.
    keepShortcutsUnique();
    // Installed on the application so that it sees keys for any window. The bar owns the watcher,
    // and Qt drops the filter when the watcher is deleted.
    qApp->installEventFilter(new ShortcutWatcher(this));
}

MainMenubar::~MainMenubar() = default;

BuiltMenu* MainMenubar::newMenu(const char* name, const QString& caption, QWidget* parent)
{
    // Numbers run on across calls in table order: gFile gets 128, its submenu Mnew 129 and gEdit
    // 130. A bar built again later would continue from there, not start over at 128.
    static int nextId = 128;
    auto* menu = new BuiltMenu(nextId++, parent);
    menu->setTitle(caption);
    menu->setObjectName(QLatin1String(name));
    // The action needs the name as well, since searches by name go through actions, not menus.
    menu->menuAction()->setObjectName(QLatin1String(name));
    menu->setSpaceForMark(false);
    // Submenus are connected too, so opening one requests a further pass of its own.
    connect(menu, &QMenu::aboutToShow, this, [] { ApplicationMenuBar::requestEnabling(); });
    return menu;
}

QString MainMenubar::storedShortcut(const QAction* item)
{
    return item ? item->property(kStoredShortcut).toString() : QString();
}

QKeySequence MainMenubar::wantedShortcut(const QAction* item)
{
    return item ? item->property(kWantedShortcut).value<QKeySequence>() : QKeySequence();
}

void MainMenubar::setWantedShortcut(QAction* item, const QKeySequence& keys)
{
    if (item)
        item->setProperty(kWantedShortcut, QVariant::fromValue(keys));
}

QList<QAction*> MainMenubar::itemsInOrder() const
{
    QList<QAction*> items;
    // The top-level menus' own actions are left out; the list starts with the contents of the
    // first menu.
    for (QAction* menuAction : actions()) {
        if (QMenu* menu = menuAction->menu())
            collect(menu->actions(), items);
    }
    return items;
}

// Works in two steps: first it settles who gets which keys, then it writes the result to the
// items. If "makepreview" is disabled and "TfindG" is enabled, and both want the keys for "G", the
// enabled round gives them to "TfindG", although "makepreview" comes earlier in the bar, and
// "makepreview" ends up with none.
void MainMenubar::keepShortcutsUnique()
{
    try {
        const QList<QAction*> items = itemsInOrder();
        QHash<QAction*, QKeySequence> given;
        QSet<QKeySequence> taken;
        // Keys go to the first enabled item that wants them; a key no enabled item holds is
        // shown beside the first disabled one, where it fires nothing. Each key shows once.
        for (const bool enabled : {true, false}) {
            for (QAction* item : items) {
                if (item->isSeparator() || !item->isVisible() || item->isEnabled() != enabled)
                    continue;
                const QKeySequence wanted = wantedShortcut(item);
                // taken is shared by both rounds, which is what keeps a disabled item from showing
                // keys an enabled one already holds.
                if (wanted.isEmpty() || taken.contains(wanted))
                    continue;
                taken.insert(wanted);
                given.insert(item, wanted);
            }
        }
        for (QAction* item : items) {
            if (item->isSeparator())     // never given keys
                continue;
            // Items without an entry yield an empty sequence, so hidden items and those that lost
            // their keys since the last call are cleared here.
            const QKeySequence keys = given.value(item);
            // Writing only differences spares the unchanged actions a needless update.
            if (item->shortcut() != keys)
                item->setShortcut(keys);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MainMenubar.keepShortcutsUnique"));
    }
}

