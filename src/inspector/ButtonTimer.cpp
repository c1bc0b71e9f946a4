/*
 * Builds the history menu and, when the hold timer fires, opens it and carries out the choice. The
 * held button is marked before the menu opens, so its release runs no command. Entries carry an
 * integer tag: history entries use their index, and the fixed entries use negative numbers, so one
 * test of the sign tells them apart.
 */
#include "inspector/ButtonTimer.h"

#include "controls/HCMenu.h"
#include "controls/MenuShowing.h"
#include "filesystem/FolderitemExt2.h"
#include "foundation/Exc.h"
#include "foundation/TembryStringTools.h"
#include "inspector/CommandButton.h"
#include "inspector/History.h"
#include "inspector/InspectorShell.h"
#include "desktop/FileIcons.h"
#include "settings/Masse.h"

#include <cstddef>
#include <exception>

namespace {

// These tags must stay negative, since zero and above are history indexes.
constexpr int kShowHistoryWindow = -1;
constexpr int kDeleteHistory = -2;
constexpr int kHistorySeparator = -3;
constexpr int kHistoryWindowIcon = 414;
constexpr int kDeleteHistoryIcon = 356;

}

ButtonTimer::ButtonTimer(QObject* parent)
    : Timer(parent)
{
}

ButtonTimer::~ButtonTimer() = default;

std::unique_ptr<HCMenu> ButtonTimer::historyMenu()
{
    auto menu = std::make_unique<HCMenu>();
    menu->setFontSize(Masse::Emenufontsize);
    const auto fixed = [&menu](const QString& text, int iconId, int tag) {
        auto entry = std::make_unique<ConItem>(text);
        entry->setIconID(iconId);
        entry->setUserData(tag);
        menu->append(std::move(entry));
    };
    fixed(QStringLiteral("Show History Window"), kHistoryWindowIcon, kShowHistoryWindow);
    fixed(QStringLiteral("Delete History"), kDeleteHistoryIcon, kDeleteHistory);
    fixed(QStringLiteral("-"), 0, kHistorySeparator);
    const QList<FolderItem>& entries = History::current().EHistory0();
    // Walks backwards to put the newest entry first. Missing files are skipped but the others keep
    // their own index: with five entries and number 3 missing, the tags are 4, 2, 1, 0.
    for (int n = int(entries.size()) - 1; n >= 0; --n) {
        const FolderItem entry = entries.at(n);
        if (FolderitemExt2::FSExists(entry)) {
            auto item = std::make_unique<ConItem>(TembryStringTools::MenuRepair(entry.DisplayName()));
            item->setIconRef(FileIcons::iconFor(entry.path()));
            item->seticonid(1);
            item->setUserData(n);
            menu->append(std::move(item));
        }
    }
    return menu;
}

void ButtonTimer::action()
{
    try {
        // Before the menu opens: the release may be handled while it is open.
        if (m_Bmenu)
            m_Bmenu->setTimeMenuBlock(true);
        // Kept until the method ends, because the chosen entry is read through a plain pointer
        // after the menu has closed.
        const std::unique_ptr<HCMenu> menu = historyMenu();
        HCMenu* chosen = nullptr;
        {
            // The press that dismisses the menu on the button starts nothing there; the button,
            // and this timer with it, may go while the menu is open, so nothing of either is
            // used after it.
            const MenuShowing showing(dynamic_cast<QObject*>(m_Bmenu));
            chosen = menu->Open(m_x, m_y);
        }
        if (!chosen || chosen->SelectedItem() < 0 || std::size_t(chosen->SelectedItem()) >= chosen->Items().size())
            return;
        // The separator's tag matches no branch, so it would do nothing.
        const int tag = chosen->Items()[std::size_t(chosen->SelectedItem())]->UserData().toInt();
        if (tag >= 0)
            History::current().MHistoryShowindex(tag);
        else if (tag == kShowHistoryWindow)
            InspectorShell::current().MshowHistorywindow();
        else if (tag == kDeleteHistory)
            History::current().MHistoryDeleteHistory();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ButtonTimer.Action"));
    }
}
