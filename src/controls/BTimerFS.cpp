/*
 * Opens a menu of script names once a delay has passed after a button press, and runs the script
 * chosen. startFor fixes the screen position at the press; action builds the menu only when the
 * timer fires, so it lists the names of that moment.
 */
#include "controls/BTimerFS.h"

#include "controls/TembryAppleScriptsModul.h"
#include "foundation/Exc.h"
#include "settings/Masse.h"

std::unique_ptr<BTimerFS> BTimerFS::startFor(QWidget* button)
{
    auto timer = std::make_unique<BTimerFS>();
    timer->m_bmenu = button;
    const QPoint corner = button->mapToGlobal(QPoint(0, button->height()));
    timer->m_x = corner.x() + 1;
    timer->m_y = corner.y() + 1;
    timer->setPeriod(kDelay);
    // Single mode fires once, so one press opens one menu.
    timer->setMode(ModeSingle);
    return timer;
}

void BTimerFS::action()
{
    try {
        m_menu = std::make_unique<HCMenu>();
        m_menu->setFontSize(Masse::Emenufontsize);
        for (int i = 0; i < TembryAppleScriptsModul::SASnames.size(); ++i) {
            m_menu->append(std::make_unique<ConItem>(TembryAppleScriptsModul::SASnames.at(i)));
            // len() is the index of the entry just appended; the script's index stored there is
            // what DoSAS gets later.
            m_menu->Items().at(static_cast<std::size_t>(m_menu->len()))->setUserData(i);
        }
        HCMenu* chosen = m_menu->Open(m_x, m_y);
        if (!chosen)
            return;
        const ConItem& item = *chosen->Items().at(static_cast<std::size_t>(chosen->SelectedItem()));
        if (item.UserData().isValid())
            TembryAppleScriptsModul::DoSAS(item.UserData().toInt());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("BTimerFS.Action"));
    }
}
