/*
 * Builds a menu of label entries, marks the one with a given number, and can pop it up and report
 * the pick. Label entries share one tag and carry their number as UserInt, so a receiver knows a
 * label by the tag and never by its name. ShowLabelMenu looks up the item's present label, opens
 * the menu and answers the chosen number as text.
 */
#include "commands/HCLabelMenu.h"

#include "controls/HCMenu.h"
#include "filesystem/Labels.h"
#include "filesystem/SFolderitemManager.h"
#include "foundation/Exc.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"

#include <QPainter>
#include <QPixmap>

#include <exception>

namespace {

constexpr char kChangeLabel[] = "changeLabel";

// Label number and the id of its menu icon, in menu order.
struct LabelEntry {
    int label;
    int iconId;
};

constexpr LabelEntry kLabelEntries[] = {
    {6, 391}, {7, 392}, {5, 393}, {2, 394}, {4, 395}, {3, 396}, {1, 397},
};

QIcon labelSwatch(int label)
{
    QPixmap swatch(12, 12);
    swatch.fill(Qt::transparent);
    QPainter p(&swatch);
    const QColor colour = Labels::MgetLabelcolor(label);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(colour.darker(130));
    // The one pixel outline is centred on the edge, so an ellipse of 11 placed at 0.5 spans 0 to
    // 12 and fits the pixmap unclipped.
    p.drawEllipse(QRectF(0.5, 0.5, 11, 11));
    return QIcon(swatch);
}

}

std::unique_ptr<HCMenu> HCLabelMenu::labelmenu(int key)
{
    // Made outside the try block, so a failure while filling still returns a menu, perhaps
    // incomplete. ShowLabelMenu relies on that and opens it without a null test.
    auto menu = std::make_unique<HCMenu>();
    try {
        menu->setFontSize(Masse::Emenufontsize);
        auto add = [&menu](const QString& text, int label) -> ConItem& {
            auto entry = std::make_unique<ConItem>(text);
            entry->setUserInt(label);
            entry->setUserString(QString::fromLatin1(kChangeLabel));
            menu->append(std::move(entry));
            return *menu->Items().back();
        };
        add(QStringLiteral("Without"), 0);
        menu->append(std::make_unique<ConItem>(QStringLiteral("-")));
        for (const LabelEntry& entry : kLabelEntries) {
            ConItem& item = add(Labels::MgetLabelname(entry.label), entry.label);
            // The icon is drawn here, not a resource of its own.
            item.seticonid(entry.iconId);
            item.setIconRef(labelSwatch(entry.label));
        }
        for (const auto& item : menu->Items()) {
            // The tag test keeps the separator out of the comparison. Key 0 marks "Without".
            if (item->UserString() == QLatin1String(kChangeLabel) && item->UserInt() == key)
                item->check(StringKonstanten::kCheckMark);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("HCLabelMenu.labelmenu"));
    }
    return menu;
}

QString HCLabelMenu::ShowLabelMenu(int x, int y, const FolderItem& item)
{
    try {
        // Stays 0 for a nil or missing item, which marks "Without".
        int key = 0;
        if (!item.isNil() && item.Exists())
            key = SFolderitemManager::MGetLabel(item);
        const std::unique_ptr<HCMenu> menu = labelmenu(key);
        HCMenu* chosen = menu->Open(x, y);
        if (!chosen || chosen->SelectedItem() < 0 || chosen->SelectedItem() >= static_cast<int>(chosen->Items().size()))
            return QStringLiteral("-1");
        return QString::number(chosen->Items()[std::size_t(chosen->SelectedItem())]->UserInt());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("HCLabelMenu.ShowLabelMenu"));
        return QStringLiteral("-1");
    }
}
