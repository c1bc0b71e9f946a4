/*
 * Brings the menu bar in line with the program's current state each time it is asked to.
 * EnableMenuItems first disables everything, then the application pass shows, renames and enables
 * items by name, then a focused edit field applies its own rules, and last the bar shares out the
 * shortcuts. Later steps build on earlier ones, so their order matters: the general part hides
 * search items that the focus-dependent part may show again. An item is enabled here only if
 * AppMenuHandlers reports that its command can run.
 */
#include "app/MenuEnabling.h"

#include "app/AppMenuHandlers.h"
#include "app/AppSubsystems.h"
#include "app/MainMenubar.h"
#include "app/MenuIcons.h"
#include "app/MenuItemIndex.h"
#include "controls/TexteditClass.h"
#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "inspector/AreaLayoutModel.h"
#include "desktop/ApplicationMenuBar.h"
#include "desktop/MacKeyCodes.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "text/Textworks_i.h"
#include "windows/Win.h"
#include "windows/WindowShell.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace MenuEnabling {

namespace {

// Reaches items by their object names. Each helper does nothing when the lookup yields null, so a
// misspelt name changes nothing and raises no error.
class Pass {
public:
    explicit Pass(QMenuBar* bar) : m_items(bar) {}

    QAction* item(const char* name) const { return m_items.item(QLatin1String(name)); }

    // Enabled only when something carries the command out.
    void enable(const char* name) const
    {
        if (QAction* a = item(name))
            a->setEnabled(AppMenuHandlers::canRun(QLatin1String(name)));
    }
    void show(const char* name, bool visible) const
    {
        if (QAction* a = item(name))
            a->setVisible(visible);
    }
    void showAndEnable(const char* name) const
    {
        show(name, true);
        enable(name);
    }
    void caption(const char* name, const QString& text) const
    {
        if (QAction* a = item(name))
            a->setText(text);
    }
    void shortcut(const char* name, const QKeySequence& keys) const
    {
        // Sets only the wish; the keys take effect in keepShortcutsUnique at the end of
        // EnableMenuItems.
        if (QAction* a = item(name))
            MainMenubar::setWantedShortcut(a, keys);
    }

private:
    // The pass renames, adds and removes no item.
    const MenuItemIndex m_items;
};

// The framework disables every item before each pass; the menus themselves stay open to look at.
void disableAll(QMenuBar* bar)
{
    for (QAction* menuAction : bar->actions()) {
        QMenu* menu = menuAction->menu();
        if (!menu)
            continue;
        // A work list instead of recursion: submenus found on the way are appended and emptied in
        // turn. Their own actions are disabled too, unlike those of the top-level menus.
        QList<QMenu*> menus{menu};
        while (!menus.isEmpty()) {
            for (QAction* a : menus.takeFirst()->actions()) {
                a->setEnabled(false);
                if (QMenu* sub = a->menu())
                    menus.append(sub);
            }
        }
    }
}

// What a focused text view saves, prints and finds, whichever field it is.
void textViewItems(const Pass& pass)
{
    for (const char* name : {"fileprintersetup", "fileprinttext", "filesavetext", "Mfind", "Tfind", "TfindG"})
        pass.showAndEnable(name);
}

void editingItems(const Pass& pass, AppSubsystems& app)
{
    // An active edit field takes precedence over the text editor and the hex view, which are not
    // asked in that case.
    if (TexteditClass* field = globalrunning::EcurrEditField) {
        // The field's own pass decides the Edit menu; a text view in an edit field (the plain-text
        // field) has the file and search items of the styled-text field.
        if (dynamic_cast<Textworks_i*>(field))
            textViewItems(pass);
        return;
    }
    const AppSubsystems::TextEditorFocus text = app.textEditorFocus();
    if (text.focused) {
        textViewItems(pass);
        // "editclear" was hidden earlier in the pass. It is shown here even when nothing can be
        // copied, and then merely stays disabled.
        for (const char* name : {"editcopy", "editclear", "editpaste"})
            pass.show(name, true);
        if (text.canCopy) {
            for (const char* name : {"editcopy", "editcut", "editclear"})
                pass.enable(name);
        }
        if (text.canPaste)
            pass.enable("editpaste");
        if (text.canUndo)
            pass.enable("editundo");
        if (text.canRedo) {
            pass.enable("Editredo");
            pass.shortcut("Editredo", MacKeyCodes::menuShortcut(QStringLiteral("Shift-Z")));
        }
        pass.enable("editselectall");
        return;
    }
    // Reached only when neither an edit field nor the text editor has the focus. The hex search
    // items hidden earlier come back here.
    if (app.hexViewFocused()) {
        pass.showAndEnable("Mfind");
        pass.enable("editselectall");
        pass.enable("editcopy");
        for (const char* name : {"HfindAsciiZ", "Hfindhex", "HfindAsciiG", "HfindHexG"})
            pass.showAndEnable(name);
    }
}

bool runApplicationPass(QMenuBar* bar)
{
    AppSubsystems& app = AppSubsystems::current();
    // Refusing leaves every item as disableAll left it, so no command can be chosen during a
    // dialog lock, before the start-up has finished or while menus are blocked. False also makes
    // the caller skip the field's pass and the icons.
    if (globalrunning::EdialogLock > 0 || !StringKonstanten::Estartupfertig || WindowShell::Menublocker)
        return false;
    const Pass pass(bar);
    pass.caption("winswitchEmbedding",
                 Win::EEmbeddAllWins ? QStringLiteral("Ungroup Windows") : QStringLiteral("Group Windows"));
    pass.enable("winswitchEmbedding");
    pass.show("winswitchEmbedding", false);
    pass.enable("Prefs");
    pass.show("ShowResourceEdit", false);
    pass.showAndEnable("ShowInfoFieldProp");
    for (const char* name : {"vyhelp", "About", "Fileprefs"})
        pass.enable(name);

    pass.caption("Fileshowmain", QStringLiteral("Zoom") + hotKeySuffix(Masse::ESH1s));
    pass.enable("Fileshowmain");
    pass.caption("XXgetSelection", QStringLiteral("Get Finder Selection") + hotKeySuffix(Masse::ESH2s));
    pass.enable("XXgetSelection");
    pass.caption("XXquickpreview", QStringLiteral("Show Quick Preview") + hotKeySuffix(Masse::ESH3s));
    pass.enable("XXquickpreview");

    for (const char* name : {"FileQuit", "MZeroPos", "ShowiTips"})
        pass.enable(name);
    pass.show("ShowMag", false);
    for (const char* name : {"support", "showpath", "showhistory", "showPreview", "showInfo", "showcomment", "showall"})
        pass.enable(name);
    // Replaces the "H" from the bar's table as the wanted key; the stored shortcut property still
    // says "H".
    pass.shortcut("showall", MacKeyCodes::menuShortcut(QStringLiteral("-")));

    // Of the two presentation items exactly one is visible, chosen by this state, and only that
    // one can be enabled.
    const bool presenting = AreaLayoutModel::current().EzuS() != 0;
    pass.show("winpresenter", !presenting);
    pass.show("winpresenterhide", presenting);
    pass.enable(presenting ? "winpresenterhide" : "winpresenter");

    pass.enable("Mqweb");
    pass.enable("MQcheckversion");

    // The starting state for items that depend on the focus. It must come before editingItems,
    // which would otherwise have its choices undone.
    for (const char* name : {"Mfind", "editclear", "Hfindhex", "HfindAsciiZ", "HfindHexG", "HfindAsciiG"})
        pass.show(name, false);

    // The characters 29 and 28 are those of the right and left arrow keys.
    pass.shortcut("naviNext", QKeySequence(Qt::CTRL | Qt::Key_Right));
    pass.shortcut("NaviPrev", QKeySequence(Qt::CTRL | Qt::Key_Left));
    pass.enable("naviNext");
    pass.enable("NaviPrev");

    for (const char* name : {"Mnew", "EFmovetotrash", "EFaddtofavorites"})
        pass.show(name, false);

    // Without a current item these commands stay disabled from the start of the pass.
    if (app.currentItemCount() > 0) {
        pass.enable("EFfileopen");
        if (app.currentItemIsAlias())
            pass.enable("EFshoworiginal");
        for (const char* name : {"makepreview", "makeThumb", "efdeleteresource", "EFQuickdelete", "EFputawayvolume"})
            pass.enable(name);
    }

    editingItems(pass, app);
    // The find panel opens on the current text view, focused or not.
    if (AppMenuHandlers::canRun(QStringLiteral("Tfind"))) {
        // The submenu has to be shown and enabled along with the item, or "Tfind" could not be
        // reached through the menu.
        pass.showAndEnable("Mfind");
        pass.showAndEnable("Tfind");
    }
    return true;
}

}

QString hotKeySuffix(const QString& hotKeyText)
{
    // With "F1" the caption becomes "Zoom     (F1)"; with an empty text it becomes "Zoom (No
    // Hotkey)".
    if (hotKeyText.isEmpty())
        return QStringLiteral(" (No Hotkey)");
    return QStringLiteral("     (") + hotKeyText + QLatin1Char(')');
}

void EnableMenuItems()
{
    // The cast gives null both for no bar and for a bar of another class, and the pass is then
    // skipped.
    MainMenubar* bar = qobject_cast<MainMenubar*>(ApplicationMenuBar::get());
    if (!bar)
        return;
    try {
        disableAll(bar);
        if (runApplicationPass(bar)) {
            if (TexteditClass* field = globalrunning::EcurrEditField)
                field->EnableMenuItems();
            // One look at every item gives each its icon; more would find nothing to change.
            int counter = 2;
            MenuIcons::SetMenuIcons(counter);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.EnableMenuItems"));
    }
    // Outside the try block, so it also runs after a refused or failed pass. It has to come last
    // because it reads the enabled and visible states and the wanted keys set above; after a
    // refusal all items are disabled, so the keys are shown but fire nothing.
    bar->keepShortcutsUnique();
}

void install()
{
    // Only a function is handed over, and it looks the bar up on each call, so it keeps no pointer
    // to a particular bar.
    ApplicationMenuBar::setEnabler(&EnableMenuItems);
}

}
