#include "commands/headermenus.h"

#include "foundation/Exc.h"
#include "inspector/XXEnabler.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"

namespace {

ConItem& addEntry(HCMenu& menu, const QString& text, int indent)
{
    menu.AddItem(text);
    ConItem& item = menu.x();
    item.IndentLevel = indent;
    return item;
}

// Whole tenths of a second, cut off: 250 ms reads "0.2 sec".
QString periodText(int milliseconds)
{
    const int tenths = milliseconds / 100;
    return QStringLiteral("%1.%2 sec").arg(tenths / 10).arg(tenths % 10);
}

std::unique_ptr<HCMenu> intervalMenu()
{
    auto sub = std::make_unique<HCMenu>();
    sub->FontSize = Masse::Emenufontsize;
    for (const int period : headermenus::kPeriods) {
        ConItem& item = addEntry(*sub, periodText(period), 0);
        item.UserData = period;
        item.Checked = period == ZelmoGlobals::XXEAutoscanPeriod;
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
    smenu1 = nullptr;
    HCMenu& m = *menu;
    m.FontSize = Masse::Emenufontsize;

    addEntry(m, QStringLiteral("Refresh"), 1);
    addEntry(m, QStringLiteral("-"), 0);
    addEntry(m, QStringLiteral("Zoom Out"), 1);
    addEntry(m, QStringLiteral("Use Zoom Corner"), 1).Checked = Masse::Ezoomcorner == 1;
    addEntry(m, QStringLiteral("-"), 0);
    addEntry(m, QStringLiteral("Use Huge Header"), 1).Checked = Masse::XXUseBigMainHead;
    addEntry(m, QStringLiteral("-"), 0);
    addEntry(m, QStringLiteral("Enabler"), 0).Enabled = false;
    ConItem& apps = addEntry(m, Masse::EmyName + QStringLiteral(" Enabled In"), 1);
    apps.Hierarchical = true;
    apps.HierMenu = Appmenu();
    addEntry(m, QStringLiteral("-"), 0);
    addEntry(m, QStringLiteral("Reload Enabler"), 1).UserInt = kEnablerTag;
    ConItem& messages = addEntry(m, QStringLiteral("Show Enabler Messages In Console"), 1);
    messages.UserInt = kEnablerTag;
    messages.Checked = XXEnabler::XXEDebugmode;
    addEntry(m, QStringLiteral("Show In Selected Apps Only"), 1).Checked = Masse::XXzoomonFinderhide;
    addEntry(m, QStringLiteral("-"), 0);
    ConItem& interval = addEntry(m, QStringLiteral("Intervall For Automatic Selection"), 1);
    interval.Hierarchical = true;
    interval.HierMenu = intervalMenu();
    smenu1 = interval.HierMenu.get();
    addEntry(m, QStringLiteral("-"), 0);
    addEntry(m, QStringLiteral("Enabler Help"), 1);

    // The applications submenu keeps the menu engine's own font.
    for (auto& item : m.Items)
        item->Font = Masse::EsystemFont;
    for (auto& item : smenu1->Items)
        item->Font = Masse::EsystemFont;
}

std::unique_ptr<HCMenu> headermenus::Appmenu()
{
    auto sub = std::make_unique<HCMenu>();
    sub->FontSize = Masse::Emenufontsize;
    try {
        // The file manager's selection is always followed.
        ConItem& finder = addEntry(*sub, QStringLiteral("Finder"), 0);
        finder.Enabled = false;
        finder.Checked = true;
        for (const QString& creator : XXEnabler::XXECreatorKeys()) {
            const int index = XXEnabler::XXEgetIDforType(creator);
            if (index < 0)
                continue;
            const QString tag = creator + QLatin1Char('\r');
            ConItem& item = addEntry(*sub, XXEnabler::XXEMenuName(index), 0);
            item.UserString = tag;
            item.UserInt = kEnablerTag;
            item.Checked = !XXEnabler::isNonAutoscan(creator);
            if (XXEnabler::XXEisEnablerdisabled(creator)) {
                item.Text += QStringLiteral(" (Disabled because of Compile Error)");
                item.Enabled = false;
            }
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("headermenus.Appmenu"));
    }
    return sub;
}
