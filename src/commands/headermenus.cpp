/*
 * Builds the main header menu from the settings in force, with an applications submenu and an
 * interval submenu, and pops it up at a screen point. showmainmenu has buildmainmenu fill the menu
 * member and then opens it, returning the menu that holds the choice or nullptr. Nothing chosen is
 * carried out here: entries carry tags, strings or periods by which the caller recognises them.
 * The member owns the whole tree, so pointers into it last only until the next build.
 */
#include "commands/headermenus.h"

#include "foundation/Exc.h"
#include "inspector/XXEnabler.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"

namespace {

// Counts on x() giving the entry that AddItem has just appended, so fetch it before adding
// another.
ConItem& addHeaderEntry(HCMenu& menu, const QString& text, int indent)
{
    menu.AddItem(text);
    ConItem& item = menu.x();
    item.setIndentLevel(indent);
    return item;
}

// Whole tenths of a second, cut off: 250 ms reads "0.2 sec".
QString autoscanPeriodText(int milliseconds)
{
    // Integer division drops the rest: 1500 ms gives 15 tenths, read as "1.5 sec".
    const int tenths = milliseconds / 100;
    return QStringLiteral("%1.%2 sec").arg(tenths / 10).arg(tenths % 10);
}

std::unique_ptr<HCMenu> autoscanIntervalMenu()
{
    auto sub = std::make_unique<HCMenu>();
    sub->setFontSize(Masse::Emenufontsize);
    for (const int period : headermenus::kPeriods) {
        ConItem& item = addHeaderEntry(*sub, autoscanPeriodText(period), 0);
        item.setUserData(period);
        // A period that is not in kPeriods leaves the submenu without a tick.
        item.setChecked(period == ZelmoGlobals::XXEAutoscanPeriod);
    }
    return sub;
}

}

HCMenu* headermenus::showmainmenu(int x, int y)
{
    try {
        buildmainmenu();
        return menu->Open(x, y);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("headermenus.showmainmenu"));
        return nullptr;
    }
}

void headermenus::buildmainmenu()
{
    menu = std::make_unique<HCMenu>();
    // The old submenu went with the old menu on the line above; clearing the pointer keeps it from
    // dangling if building throws.
    smenu1 = nullptr;
    HCMenu& m = *menu;
    m.setFontSize(Masse::Emenufontsize);

    addHeaderEntry(m, QStringLiteral("Refresh"), 1);
    addHeaderEntry(m, QStringLiteral("-"), 0);
    addHeaderEntry(m, QStringLiteral("Zoom Out"), 1);
    addHeaderEntry(m, QStringLiteral("Use Zoom Corner"), 1).setChecked(Masse::Ezoomcorner == 1);
    addHeaderEntry(m, QStringLiteral("-"), 0);
    addHeaderEntry(m, QStringLiteral("Use Huge Header"), 1).setChecked(Masse::XXUseBigMainHead);
    addHeaderEntry(m, QStringLiteral("-"), 0);
    addHeaderEntry(m, QStringLiteral("Enabler"), 0).setEnabled(false);
    ConItem& apps = addHeaderEntry(m, Masse::EmyName + QStringLiteral(" Enabled In"), 1);
    apps.setHierarchical(true);
    apps.setHierMenu(Appmenu());
    addHeaderEntry(m, QStringLiteral("-"), 0);
    addHeaderEntry(m, QStringLiteral("Reload Enabler"), 1).setUserInt(kEnablerTag);
    ConItem& messages = addHeaderEntry(m, QStringLiteral("Show Enabler Messages In Console"), 1);
    messages.setUserInt(kEnablerTag);
    messages.setChecked(XXEnabler::XXEDebugmode);
    addHeaderEntry(m, QStringLiteral("Show In Selected Apps Only"), 1).setChecked(Masse::XXzoomonFinderhide);
    addHeaderEntry(m, QStringLiteral("-"), 0);
    ConItem& interval = addHeaderEntry(m, QStringLiteral("Intervall For Automatic Selection"), 1);
    interval.setHierarchical(true);
    interval.setHierMenu(autoscanIntervalMenu());
    // The entry now owns the submenu, so the pointer is read back from it.
    smenu1 = interval.HierMenu();
    addHeaderEntry(m, QStringLiteral("-"), 0);
    addHeaderEntry(m, QStringLiteral("Enabler Help"), 1);

    // The applications submenu keeps the menu engine's own font.
    for (auto& item : m.Items())
        item->setFont(Masse::EsystemFont);
    // Items() of the main menu covers its own entries only, so the interval entries need a pass of
    // their own.
    for (auto& item : smenu1->Items())
        item->setFont(Masse::EsystemFont);
}

std::unique_ptr<HCMenu> headermenus::Appmenu()
{
    auto sub = std::make_unique<HCMenu>();
    sub->setFontSize(Masse::Emenufontsize);
    try {
        // The file manager's selection is always followed.
        ConItem& finder = addHeaderEntry(*sub, QStringLiteral("Finder"), 0);
        finder.setEnabled(false);
        finder.setChecked(true);
        for (const QString& creator : XXEnabler::XXECreatorKeys()) {
            // A creator without an index has no name to show and is passed over.
            const int index = XXEnabler::XXEgetIDforType(creator);
            if (index < 0)
                continue;
            const QString tag = creator + QLatin1Char('\r');
            ConItem& item = addHeaderEntry(*sub, XXEnabler::XXEMenuName(index), 0);
            item.setUserString(tag);
            item.setUserInt(kEnablerTag);
            item.setChecked(!XXEnabler::isNonAutoscan(creator));
            if (XXEnabler::XXEisEnablerdisabled(creator)) {
                item.setText(item.Text() + QStringLiteral(" (Disabled because of Compile Error)"));
                item.setEnabled(false);
            }
        }
    } catch (...) {
        // The entries added before the failure are still returned, so the caller gets a menu in
        // either case.
        Exc::MR(std::current_exception(), QStringLiteral("headermenus.Appmenu"));
    }
    return sub;
}
