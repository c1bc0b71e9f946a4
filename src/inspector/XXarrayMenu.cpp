#include "inspector/XXarrayMenu.h"

#include "filesystem/FolderitemExt2.h"
#include "foundation/BitwiseTools.h"
#include "foundation/Exc.h"
#include "inspector/ItemDisplay.h"
#include "inspector/XZelmoArray.h"
#include "platform/FileIcons.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"

#include <QCoreApplication>

#include <cstddef>
#include <exception>

XXarrayMenu::XXarrayMenu(QWidget* parent)
    : TembryButton(parent)
{
    events.mousedown = [this](int x, int y) { return mousedown(x, y); };
}

XXarrayMenu::~XXarrayMenu() = default;

std::unique_ptr<HCMenu> XXarrayMenu::itemSetMenu()
{
    XZelmoArray* set = ZelmoGlobals::XXcurrFarr;
    if (!set)
        return nullptr;
    auto built = std::make_unique<HCMenu>();
    built->FontSize = Masse::Emenufontsize;
    // In group display with several items there is no current item, so nothing is checked.
    const FolderItem current = set->currF();
    const int last = set->DoUbound();
    for (int i = 0; i <= last; ++i) {
        const FolderItem item = set->item(i);
        if (!item.isNil() && FolderitemExt2::FSExists(item)) {
            auto entry = std::make_unique<ConItem>(item.DisplayName(), item);
            entry->IconRef = FileIcons::iconFor(item.path());
            entry->seticonid(1);
            entry->UserData = i;
            if (!current.isNil() && FolderitemExt2::FSZCompareFSRefs(item, current) == 0)
                entry->checkit();
            built->Items.push_back(std::move(entry));
        }
        // Finding a moved item again may take a while.
        QCoreApplication::processEvents();
    }
    return built;
}

bool XXarrayMenu::mousedown(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    try {
        menu = itemSetMenu();
        if (!menu)
            return false;
        HCMenu* chosen = menu->Open(windowLeft() + left() + 1, windowTop() + top() + 1, window());
        if (!chosen || chosen->SelectedItem < 0 || std::size_t(chosen->SelectedItem) >= chosen->Items.size())
            return false;
        const int index = chosen->Items[std::size_t(chosen->SelectedItem)]->UserData.toInt();
        XZelmoArray* set = ZelmoGlobals::XXcurrFarr;
        if (!set)
            return false;
        set->setcurrTo(index);
        ItemDisplay::MShowItemmmmmmmmmmmEXE(true, BitwiseTools::IntToBool(Masse::EAutoplay), false, false, false,
                                            false);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXarrayMenu.MouseDown"));
    }
    return false;
}
