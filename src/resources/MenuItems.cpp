/*
 * Defines one lookup function per name in PENDRIMORY_MENU_ITEMS and the table of those names. Each
 * function goes through menuItem, which searches the current menu bar afresh, so no QAction
 * pointer is kept here that could outlive its item.
 */
#include "resources/MenuItems.h"

#include "desktop/ApplicationMenuBar.h"
#include "foundation/NilObjectException.h"

#include <QAction>
#include <QCoreApplication>

#include <typeinfo>

namespace {

enum class ItemClass { Plain, Preferences, Quit };

// A missing item gives nullptr, but an item of the wrong role throws, so callers can tell the two
// apart.
QAction* menuItem(const char* name, ItemClass wanted)
{
    if (!QCoreApplication::instance())
        throw NilObjectException("no application object");
    QMenuBar* menuBar = ApplicationMenuBar::get();
    if (!menuBar)
        throw NilObjectException("no menu bar");
    QAction* item = ApplicationMenuBar::findItem(menuBar, QLatin1String(name));
    if (!item)
        return nullptr;
    // The preferences and quit items are told apart by their role, as the shell builds them.
    if ((wanted == ItemClass::Preferences && item->menuRole() != QAction::PreferencesRole)
        || (wanted == ItemClass::Quit && item->menuRole() != QAction::QuitRole))
        throw std::bad_cast();
    return item;
}

constexpr ItemClass classOf(const char* name)
{
    const std::string_view n(name);
    return n == "Prefs" ? ItemClass::Preferences : n == "FileQuit" ? ItemClass::Quit : ItemClass::Plain;
}

}

// The accessor's own name becomes the search key: Prefs() looks up "Prefs" and expects the
// Preferences class.
#define PENDRIMORY_DEFINE_MENU_ITEM(name) \
    QAction* name() { return menuItem(#name, classOf(#name)); }
PENDRIMORY_MENU_ITEMS(PENDRIMORY_DEFINE_MENU_ITEM)
#undef PENDRIMORY_DEFINE_MENU_ITEM

namespace MenuItems {

const char* const* names(int* count)
{
#define PENDRIMORY_NAME_MENU_ITEM(name) #name,
    // Built from the list that defines the accessors, so the two cannot drift apart.
    static const char* const kNames[] = {PENDRIMORY_MENU_ITEMS(PENDRIMORY_NAME_MENU_ITEM)};
#undef PENDRIMORY_NAME_MENU_ITEM
    *count = static_cast<int>(std::size(kNames));
    return kNames;
}

}
