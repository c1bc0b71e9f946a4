#include "commands/headermenus.h"

#include "foundation/Exc.h"
#include "inspector/XXEnabler.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"

namespace {

ConItem& addHeaderEntry(HCMenu& menu, const QString& text, int indent)
{
    menu.AddItem(text);
    ConItem& item = menu.x();
    item.IndentLevel = indent;
    return item;
}

// Whole tenths of a second, cut off: 250 ms reads "0.2 sec".
QString autoscanPeriodText(int milliseconds)
{
    const int tenths = milliseconds / 100;
    return QStringLiteral("%1.%2 sec").arg(tenths / 10).arg(tenths % 10);
}

std::unique_ptr<HCMenu> autoscanIntervalMenu()
{
    auto sub = std::make_unique<HCMenu>();
    sub->FontSize = Masse::Emenufontsize;
    for (const int period : headermenus::kPeriods) {
        ConItem& item = addHeaderEntry(*sub, autoscanPeriodText(period), 0);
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

    addHeaderEntry(m, QStringLiteral("Refresh"), 1);
    addHeaderEntry(m, QStringLiteral("-"), 0);
    addHeaderEntry(m, QStringLiteral("Zoom Out"), 1);
    addHeaderEntry(m, QStringLiteral("Use Zoom Corner"), 1).Checked = Masse::Ezoomcorner == 1;
    addHeaderEntry(m, QStringLiteral("-"), 0);
    addHeaderEntry(m, QStringLiteral("Use Huge Header"), 1).Checked = Masse::XXUseBigMainHead;
    addHeaderEntry(m, QStringLiteral("-"), 0);
    addHeaderEntry(m, QStringLiteral("Enabler"), 0).Enabled = false;
    ConItem& apps = addHeaderEntry(m, Masse::EmyName + QStringLiteral(" Enabled In"), 1);
    apps.Hierarchical = true;
    apps.HierMenu = Appmenu();
    addHeaderEntry(m, QStringLiteral("-"), 0);
    addHeaderEntry(m, QStringLiteral("Reload Enabler"), 1).UserInt = kEnablerTag;
    ConItem& messages = addHeaderEntry(m, QStringLiteral("Show Enabler Messages In Console"), 1);
    messages.UserInt = kEnablerTag;
    messages.Checked = XXEnabler::XXEDebugmode;
    addHeaderEntry(m, QStringLiteral("Show In Selected Apps Only"), 1).Checked = Masse::XXzoomonFinderhide;
    addHeaderEntry(m, QStringLiteral("-"), 0);
    ConItem& interval = addHeaderEntry(m, QStringLiteral("Intervall For Automatic Selection"), 1);
    interval.Hierarchical = true;
    interval.HierMenu = autoscanIntervalMenu();
    smenu1 = interval.HierMenu.get();
    addHeaderEntry(m, QStringLiteral("-"), 0);
    addHeaderEntry(m, QStringLiteral("Enabler Help"), 1);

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
        ConItem& finder = addHeaderEntry(*sub, QStringLiteral("Finder"), 0);
        finder.Enabled = false;
        finder.Checked = true;
        for (const QString& creator : XXEnabler::XXECreatorKeys()) {
            const int index = XXEnabler::XXEgetIDforType(creator);
            if (index < 0)
                continue;
            const QString tag = creator + QLatin1Char('\r');
            ConItem& item = addHeaderEntry(*sub, XXEnabler::XXEMenuName(index), 0);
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
