/*
 * Checks that the menu accessors find their actions by object name in the installed menu bar,
 * whatever the captions and shortcuts say. The fixture first builds items that are easy to
 * confuse, then fills in the remaining accessor names and installs the bar. The tests compare the
 * accessors, change captions, delete an item and finally take the bar away, since a missing item,
 * an item of the wrong class and a missing bar each end differently.
 */
#include "resources/MenuItems.h"

#include "desktop/ApplicationMenuBar.h"
#include "foundation/NilObjectException.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

// A menu bar like the shell's: items named by accessor, some sharing captions or shortcuts,
// the find items inside a "Search" submenu of "Edit".
class MenuBarFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        QMenu* file = bar.addMenu(QStringLiteral("File"));
        QMenu* edit = bar.addMenu(QStringLiteral("Edit"));
        QMenu* windows = bar.addMenu(QStringLiteral("Windows"));
        add(file, "Prefs", "Preferences", ",", QAction::PreferencesRole);
        add(file, "FileQuit", "Quit", "Q", QAction::QuitRole);
        add(file, "EFQuickdelete", "Delete", "", QAction::NoRole);
        add(edit, "editclear", "Delete", "", QAction::NoRole);
        add(edit, "editcopy", "Copy", "C", QAction::NoRole);
        add(edit, "EFcopy", "Copy Item", "C", QAction::NoRole);
        add(edit, "editpaste", "Paste", "V", QAction::NoRole);
        add(edit, "EFpastecopy", "Paste Item", "V", QAction::NoRole);
        QMenu* search = edit->addMenu(QStringLiteral("Search"));
        // A submenu shows up in its parent as its menuAction, so the name goes on that action and
        // not on the QMenu.
        search->menuAction()->setObjectName(QStringLiteral("Mfind"));
        add(search, "Hfindhex", "Find Hex...", "F", QAction::NoRole);
        add(search, "Tfind", "Find...", "F", QAction::NoRole);
        add(search, "HfindHexG", "Find Next Hex", "G", QAction::NoRole);
        add(search, "TfindG", "Find Next", "G", QAction::NoRole);
        add(windows, "Fileprefs", "Preferences", "", QAction::NoRole);
        // Every other accessor gets a plain item of its own.
        int count = 0;
        const char* const* names = MenuItems::names(&count);
        // The lookup skips names placed above, such as Prefs in "File"; adding them again would
        // put two items with one name in the bar.
        for (int i = 0; i < count; ++i)
            if (!ApplicationMenuBar::findItem(&bar, QLatin1String(names[i])))
                add(windows, names[i], names[i], "", QAction::NoRole);
        ApplicationMenuBar::set(&bar);
    }
    // The bar is a member and dies after TearDown, so the pointer to it is cleared while it still
    // exists.
    void TearDown() override { ApplicationMenuBar::set(nullptr); }

    void add(QMenu* menu, const char* name, const char* caption, const char* shortcut, QAction::MenuRole role)
    {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QLatin1String(name));
        action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        action->setMenuRole(role);
    }

    QMenuBar bar;
};

struct Accessor {
    const char* name;
    QAction* (*get)();
};

// The list macro applies this row to its accessors, so Prefs becomes {"Prefs", &::Prefs} and a new
// accessor joins the test by itself. Only the expected count of 58 has to be changed by hand.
#define PENDRIMORY_ACCESSOR_ROW(name) {#name, &::name},
const Accessor kAccessors[] = {PENDRIMORY_MENU_ITEMS(PENDRIMORY_ACCESSOR_ROW)};
#undef PENDRIMORY_ACCESSOR_ROW

}

TEST_F(MenuBarFixture, EveryAccessorFindsItsOwnItem)
{
    EXPECT_EQ(std::size(kAccessors), 58u);
    for (const Accessor& accessor : kAccessors) {
        SCOPED_TRACE(accessor.name);
        QAction* item = accessor.get();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->objectName(), QLatin1String(accessor.name));
        EXPECT_EQ(accessor.get(), item);
    }
}

TEST_F(MenuBarFixture, ItemsSharingCaptionsOrShortcutsStayApart)
{
    const struct {
        QAction* (*first)();
        QAction* (*second)();
    } pairs[] = {
        {&Prefs, &Fileprefs}, {&editclear, &EFQuickdelete}, {&editcopy, &EFcopy},
        {&editpaste, &EFpastecopy}, {&Hfindhex, &Tfind}, {&HfindHexG, &TfindG},
    };
    for (const auto& pair : pairs) {
        QAction* a = pair.first();
        QAction* b = pair.second();
        SCOPED_TRACE(a->objectName().toStdString() + " / " + b->objectName().toStdString());
        EXPECT_NE(a, b);
    }
}

TEST_F(MenuBarFixture, CaptionChangesAreSeenAndDoNotHideTheItem)
{
    Fileshowmain()->setText(QStringLiteral("Zoom"));
    EXPECT_EQ(Fileshowmain()->text(), QStringLiteral("Zoom"));
    winswitchEmbedding()->setText(QStringLiteral("Ungroup Windows"));
    EXPECT_EQ(ApplicationMenuBar::findItem(&bar, QStringLiteral("winswitchEmbedding"))->text(),
              QStringLiteral("Ungroup Windows"));
    EXPECT_NE(winswitchEmbedding(), nullptr);
}

TEST_F(MenuBarFixture, MissingItemsAndMenuBarsAndWrongClasses)
{
    EXPECT_EQ(ApplicationMenuBar::findItem(&bar, QStringLiteral("showMag")), nullptr);   // case counts
    EXPECT_NE(ShowMag(), nullptr);
    // Deleting a QAction also takes it out of its menu. The next call must then give null, which
    // an accessor holding on to an old pointer would not do.
    delete ShowMag();
    EXPECT_EQ(ShowMag(), nullptr);

    // The menu role decides the class here: Prefs accepts its item only with the preferences role,
    // and an item that is found but has another role throws instead of giving null.
    Prefs()->setMenuRole(QAction::NoRole);
    EXPECT_THROW(Prefs(), std::bad_cast);
    EXPECT_NE(Fileprefs(), nullptr);          // a plain item takes any role

    // Having no menu bar is an error, unlike having a bar without the item, so these calls throw
    // where ShowMag gave null.
    ApplicationMenuBar::set(nullptr);
    EXPECT_THROW(editcopy(), NilObjectException);
    EXPECT_THROW(FileQuit(), NilObjectException);
}
