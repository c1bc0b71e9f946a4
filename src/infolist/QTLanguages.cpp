/*
 * Turns the table of QuickTime region codes into a list of texts and a menu to pick from. A code
 * is its index in that table, so the list keeps nameless codes as empty texts, while the menu
 * leaves them out.
 */
#include "infolist/QTLanguages.h"

#include "controls/ConItem.h"
#include "controls/HCMenu.h"
#include "foundation/Exc.h"
#include "metadata/TembryMovieManager.h"
#include "settings/Masse.h"

#include <exception>
#include <memory>

namespace QTLanguages {

QStringList regionNames()
{
    QStringList names;
    for (const char* name : TembryMovieManager::EEQTLanguageCode)
        names.append(QString::fromLatin1(name));
    return names;
}

int HCQTLanguage(const QPoint& screen)
{
    try {
        HCMenu menu;
        menu.setFontSize(Masse::Emenufontsize);
        for (std::size_t code = 0; code < TembryMovieManager::EEQTLanguageCode.size(); ++code) {
            const QString name = QString::fromLatin1(TembryMovieManager::EEQTLanguageCode[code]);
            if (name.isEmpty())
                continue;
            auto item = std::make_unique<ConItem>(name);
            // Nameless codes are skipped, so a menu position can be lower than its code; the item
            // carries the code itself, and that is what gets returned.
            item->setUserInt(int(code));
            menu.append(std::move(item));
        }
        HCMenu* chosen = menu.Open(screen.x(), screen.y());
        if (!chosen || chosen->SelectedItem() < 0 || chosen->SelectedItem() >= static_cast<int>(chosen->Items().size()))
            return -1;
        return chosen->Items()[std::size_t(chosen->SelectedItem())]->UserInt();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("QTLanguages.HCQTLanguage"));
        return -1;
    }
}

}
