// The main window's header bar: following on or off, the set as one group, fetch now, bring
// the program forward, and the choices of the header menu.
#include "inspector/list.h"

#include "controls/HCMenu.h"
#include "foundation/Exc.h"
#include "foundation/Help.h"
#include "foundation/ProcessManager.h"
#include "foundation/globalrunning.h"
#include "inspector/InspectorShell.h"
#include "inspector/XXEnabler.h"
#include "inspector/XXWurst.h"
#include "inspector/XZelmoArray.h"
#include "resources/ProjectPictures.h"
#include "settings/Masse.h"
#include "settings/SettingsModel.h"
#include "settings/ZelmoGlobals.h"
#include "windows/WindowShell.h"

#include <cstddef>
#include <exception>

namespace {

// The entries of the header menu that carry an enabler choice.
constexpr int kEnablerEntry = 200000;

PictureRef headerPicture(PictureRef (*accessor)())
{
    try {
        return accessor();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.headerPicture"));
        return {};
    }
}

}

void list::connectHeader()
{
    if (m_wdragTopB1) {
        m_wdragTopB1->events.open = [this] { wdragTopB1_Open(); };
        m_wdragTopB1->events.action = [this] { wdragTopB1_Action(); };
    }
    if (m_WdragTopB2) {
        m_WdragTopB2->events.open = [this] { WdragTopB2_Open(); };
        m_WdragTopB2->events.action = [this] { WdragTopB2_Action(); };
    }
    if (m_WdragTopB3) {
        m_WdragTopB3->events.open = [this] { WdragTopB3_Open(); };
        m_WdragTopB3->events.action = [this] { WdragTopB3_Action(); };
        m_WdragTopB3->events.actioncommand = [this] { WdragTopB3_actioncommand(); };
    }
    if (m_WdragTopB4) {
        m_WdragTopB4->events.open = [this] { WdragTopB4_Open(); };
        m_WdragTopB4->events.action = [this] { WdragTopB4_Action(); };
    }
    if (auto* pop = qobject_cast<XXWurst*>(m_wdragTopPop)) {
        pop->events.open = [this] { wdragTopPop_Open(); };
        connect(pop, &XXWurst::menuresult, this, &list::wdragTopPop_menuresult);
    }
}

void list::wdragTopB1_Open()
{
    m_wdragTopB1->setBalloonhelp(QStringLiteral("Get Selection Automatically"));
    m_wdragTopB1->setToggles(true);
    m_wdragTopB1->setMaskIcon(headerPicture(&XWautoscan));
    m_wdragTopB1->setOn(ZelmoGlobals::XXAutoScan);
    // The leftmost button closes the bar on the left.
    m_wdragTopB1->setDrawleftline(true);
    m_wdragTopB1->setDrawleftend(true);
    m_wdragTopB1->setId(1);
}

void list::wdragTopB1_Action()
{
    try {
        ZelmoGlobals::XXAutoScan = !ZelmoGlobals::XXAutoScan;
        m_wdragTopB1->setOn(ZelmoGlobals::XXAutoScan);
        XXsetAutoscanTimer(ZelmoGlobals::XXAutoScan);
        if (m_WdragTopB3)
            m_WdragTopB3->CheckState();
        XXShowCounter();
        XXenableButtons(false);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.wdragTopB1.Action"));
    }
}

void list::WdragTopB2_Open()
{
    m_WdragTopB2->setBalloonhelp(QStringLiteral("Treat selection as group"));
    m_WdragTopB2->setToggles(true);
    m_WdragTopB2->setOn(ZelmoGlobals::XXgroupinfo);
    m_WdragTopB2->setMaskIcon(headerPicture(&XWgroupinfo));
    m_WdragTopB2->setId(2);
}

void list::WdragTopB2_Action()
{
    try {
        // Without a set only the button's own toggle flips, until the header is refreshed.
        if (m_myXZelmoArr)
            m_WdragTopB2->setOn(m_myXZelmoArr->switchType());
        XXUpdateSelection();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.WdragTopB2.Action"));
    }
}

void list::WdragTopB3_Open()
{
    m_WdragTopB3->setBalloonhelp(QStringLiteral("Get Selection"));
    m_WdragTopB3->setBalloonhelp1(QStringLiteral("Refresh"));
    m_WdragTopB3->setMaskIcon(headerPicture(&XWeinzelinfo));
    m_WdragTopB3->setMaskicon1(headerPicture(&XWaktualisieren));
    m_WdragTopB3->setId(3);
    // A Command-click shows the set again instead of fetching.
    m_WdragTopB3->setHasmodkey1(true);
}

void list::WdragTopB3_Action()
{
    XXGetFinderSelection();
}

void list::WdragTopB3_actioncommand()
{
    XXUpdateSelection();
}

void list::WdragTopB4_Open()
{
    m_WdragTopB4->setBalloonhelp(QStringLiteral("Bring application to front"));
    m_WdragTopB4->setMaskIcon(headerPicture(&XWfenstertofront));
    m_WdragTopB4->setId(4);
}

void list::WdragTopB4_Action()
{
    try {
        ProcessManager::PrMBringMeToFront();
        Masse::Efront = true;
        m_WdragTopB4->setBalloonhelp(QStringLiteral("Bring application to front"));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.WdragTopB4.Action"));
    }
}

void list::wdragTopPop_Open()
{
    auto* pop = qobject_cast<XXWurst*>(m_wdragTopPop);
    if (!pop)
        return;
    // The rightmost control closes the bar on the right.
    pop->setDrawmenuArrow(true);
    pop->setDrawRightLine(true);
    pop->setDrawrightend(true);
    pop->setId(5);
}

bool list::wdragTopPop_menuresult(HCMenu* menu)
{
    try {
        if (!menu || menu->SelectedItem() < 0 || std::size_t(menu->SelectedItem()) >= menu->Items().size())
            return false;
        const ConItem& chosen = *menu->Items()[std::size_t(menu->SelectedItem())];

        // The period entries carry their milliseconds.
        if (chosen.UserData().isValid()) {
            SettingsModel::shared().write(ZelmoGlobals::Stored::XXEAutoscanPeriod, chosen.UserData().toInt());
            return false;
        }

        if (chosen.UserInt() == kEnablerEntry) {
            if (chosen.Text() == QLatin1String("Show Enabler Messages In Console")) {
                XXEnabler::XXEDebugmode = !XXEnabler::XXEDebugmode;
                globalrunning::ccc(XXEnabler::XXEDebugmode ? QStringLiteral("debugger messages on")
                                                           : QStringLiteral("debugger messages off"));
            } else if (chosen.Text() == QLatin1String("Reload Enabler")) {
                InspectorShell::current().XXELoadEnabler();
            } else {
                // An enabler: its creator listed (as a whole entry) switches it off.
                QString creator = chosen.UserString();
                if (creator.endsWith(QLatin1Char('\r')))
                    creator.chop(1);
                XXEnabler::setNonAutoscan(creator, !XXEnabler::isNonAutoscan(creator));
                WindowShell::current().XXcheckFrontApp();
            }
            return false;
        }

        const QString& text = chosen.Text();
        if (text == QLatin1String("Refresh")) {
            XXUpdateSelection();
        } else if (text == QLatin1String("Zoom Out")) {
            if (WindowShell::current().mainWindowVisible())
                WindowShell::current().Mzoomout();
            else
                WindowShell::current().Mzoomin();
        } else if (text == QLatin1String("Use Zoom Corner")) {
            // The zoom corner reads the setting when the pointer enters it.
            Masse::Ezoomcorner = Masse::Ezoomcorner == 1 ? 0 : 1;
        } else if (text == QLatin1String("Use Huge Header")) {
            Masse::XXUseBigMainHead = !Masse::XXUseBigMainHead;
            InspectorShell::current().MposAll(true, true);
        } else if (text == QLatin1String("Show In Selected Apps Only")) {
            Masse::XXzoomonFinderhide = !Masse::XXzoomonFinderhide;
            WindowShell::current().XXcheckFrontApp();
        } else if (text == QLatin1String("Enabler Help")) {
            Help::MSHowHelp(QStringLiteral("46"));
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.wdragTopPop.menuresult"));
    }
    return false;
}
