/*
 * Checks the menu bar as it is built, before an enabling pass has changed captions, keys or
 * visibility. The fixture supplies the bar and looks items up by object name, the one reliable
 * handle, since captions repeat. The tests compare names, menu order, stored shortcuts and the
 * disabled starting state with fixed tables, and confirm that both ways of asking for the bar give
 * the same object.
 */
#include "app/support/MenuBarTest.h"
#include "resources/MenuItems.h"

#include <QMenu>

#include <gtest/gtest.h>

TEST_F(MenuBarTest, EveryItemIsFoundByItsName)
{
    int count = 0;
    const char* const* names = MenuItems::names(&count);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(names[i]);
        const QString name = QLatin1String(names[i]);
        QAction* found = ApplicationMenuBar::findItem(bar, name);
        // The name list and the bar differ in this one entry, so a null result is right here and
        // would be an error for the rest.
        if (name == QLatin1String("showpluginwin")) {
            EXPECT_EQ(found, nullptr);    // an accessor of an item this bar does not define
            continue;
        }
        // Fatal, because the next line reads through the pointer.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->objectName(), name);
    }
    // Names reach their own item even where captions repeat.
    EXPECT_NE(::EFQuickdelete(), ::editclear());
    // Equal captions on different actions: a lookup by text could return the wrong one of the two.
    EXPECT_EQ(::EFQuickdelete()->text(), ::editclear()->text());
    EXPECT_NE(::Prefs(), ::Fileprefs());
    EXPECT_EQ(::Prefs()->text(), ::Fileprefs()->text());
    for (const char* separator : {"space2", "space3", "space4", "space6"}) {
        SCOPED_TRACE(separator);
        ASSERT_NE(item(separator), nullptr);
        EXPECT_TRUE(item(separator)->isSeparator());
    }
}

TEST_F(MenuBarTest, MenusInTheirOrderWithTheApplicationItemsEndingHelp)
{
    QStringList menus;
    for (QAction* a : bar->actions())
        menus << a->objectName() + "=" + a->text();
    EXPECT_EQ(menus, (QStringList{"gFile=File", "gEdit=Edit", "windows=Windows", "ghelp=Help", "navi=Navigation"}));

    // Turns a menu into a list of captions with "-" for a separator. QMenu::actions() also returns
    // hidden items, so the lists describe the structure and not what a user sees.
    const auto shown = [](QMenu* menu) {
        QStringList texts;
        for (QAction* a : menu->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    };
    EXPECT_EQ(shown(item("ghelp")->menu()),
              (QStringList{"Help", "Show Tips", "Ostrel Support", "-", "About...", "-", "Ostrel website", "Version check"}));
    EXPECT_EQ(shown(item("navi")->menu()), (QStringList{"Previous Item", "Next Item", "-"}));
    EXPECT_EQ(shown(item("Mnew")->menu()), (QStringList{"New Text File", "New RTF File"}));
    EXPECT_EQ(shown(item("Mfind")->menu()), (QStringList{"Find Hex...", "Find Ascii...", "Find Next Hex",
                                                          "Find Next Ascii", "Find...", "Find Next"}));
    EXPECT_EQ(shown(item("gFile")->menu()),
              (QStringList{"New", "Open ", "-", "Save Text", "Page Setup...", "Print...", "-", "Resolve Alias",
                           "Add to Favorites", "-", "Create Preview(s)", "Create Icon", "Delete Resource", "-",
                           "Move to Trash", "Delete", "Eject Volume", "-", "Preferences", "Quit"}));
    EXPECT_EQ(item("Prefs")->menuRole(), QAction::PreferencesRole);
    EXPECT_EQ(item("FileQuit")->menuRole(), QAction::QuitRole);
    // This item has the same caption as Prefs. Under Qt's default role the text alone can make an
    // item the application's preferences item on macOS, so it needs NoRole.
    EXPECT_EQ(item("Fileprefs")->menuRole(), QAction::NoRole);
}

// The stored text names only the extra modifiers and the key; Ctrl is implied. "shift-P" becomes
// Ctrl+Shift+P and "option-G" Ctrl+Alt+G, and the modifier may start with either case, as
// "Shift-Z" shows.
TEST_F(MenuBarTest, StoredShortcutsBecomeKeysWithCtrlForCommand)
{
    const struct {
        const char* name;
        const char* stored;
        QKeySequence keys;
    } cases[] = {
        {"EFfileopen", "O", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"fileprintersetup", "shift-P", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
        {"makeThumb", "option-G", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G)},
        {"EFQuickdelete", "Option", QKeySequence()},      // a modifier and no key: no shortcut
        {"Prefs", ",", QKeySequence(Qt::CTRL | Qt::Key_Comma)},
        {"Editredo", "Shift-Z", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {"EFpastemove", "Shift-V", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
        {"ShowInfoFieldProp", "8", QKeySequence(Qt::CTRL | Qt::Key_8)},
        {"showall", "H", QKeySequence(Qt::CTRL | Qt::Key_H)},
        {"NaviPrev", "<", QKeySequence(Qt::CTRL | Qt::Key_Less)},
        {"Fileshowmain", "", QKeySequence()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored text stays readable unchanged beside the key made from it: "Option" is kept
        // although it gives no shortcut.
        EXPECT_EQ(MainMenubar::storedShortcut(item(c.name)), QLatin1String(c.stored));
        EXPECT_EQ(item(c.name)->shortcut(), c.keys);
        // The application context lets the keys work from whichever window of the program is
        // active.
        EXPECT_EQ(item(c.name)->shortcutContext(), Qt::ApplicationShortcut);
    }
}

TEST_F(MenuBarTest, BeforeTheFirstPassEveryItemShowsDisabled)
{
    EXPECT_TRUE(enabledNames().isEmpty());
    EXPECT_TRUE(hiddenNames().isEmpty());
    // The bare caption shows that no pass has run, since a pass adds the hot key text to it.
    EXPECT_EQ(item("Fileshowmain")->text(), "Zoom");
    // A pass held back by the start-up flag changes nothing.
    StringKonstanten::Estartupfertig = false;
    // A pass that ran would enable at least FileQuit and hide Mnew, so two empty lists prove that
    // it stopped at the flag.
    MenuEnabling::EnableMenuItems();
    EXPECT_TRUE(enabledNames().isEmpty());
    EXPECT_TRUE(hiddenNames().isEmpty());
}

TEST_F(MenuBarTest, TheBarIsTheApplicationsAndBuiltOnce)
{
    EXPECT_EQ(ApplicationMenuBar::get(), bar);
    EXPECT_EQ(MainMenubar::instance(), bar);
}
