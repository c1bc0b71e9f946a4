#include "controls/BTimerFS.h"

#include "controls/TembryAppleScriptsModul.h"
#include "foundation/Exc.h"
#include "settings/Masse.h"

std::unique_ptr<BTimerFS> BTimerFS::startFor(QWidget* button)
{
    auto timer = std::make_unique<BTimerFS>();
    timer->Bmenu = button;
    const QPoint corner = button->mapToGlobal(QPoint(0, button->height()));
    timer->x = corner.x() + 1;
    timer->y = corner.y() + 1;
    timer->setPeriod(kDelay);
    timer->setMode(ModeSingle);
    return timer;
}

void BTimerFS::action()
{
    try {
        menu = std::make_unique<HCMenu>();
        menu->FontSize = Masse::Emenufontsize;
        for (int i = 0; i < TembryAppleScriptsModul::SASnames.size(); ++i) {
            menu->Items.push_back(std::make_unique<ConItem>(TembryAppleScriptsModul::SASnames.at(i)));
            menu->Items.at(static_cast<std::size_t>(menu->len()))->UserData = i;
        }
        HCMenu* chosen = menu->Open(x, y);
        if (!chosen)
            return;
        const ConItem& item = *chosen->Items.at(static_cast<std::size_t>(chosen->SelectedItem));
        if (item.UserData.isValid())
            TembryAppleScriptsModul::DoSAS(item.UserData.toInt());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("BTimerFS.Action"));
    }
}
