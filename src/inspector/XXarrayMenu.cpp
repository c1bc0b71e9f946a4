/*
 * A press turns the current item set into a pop-up menu, and the chosen entry becomes the set's
 * new current item. itemSetMenu() stores in each entry the item and its index in the set;
 * mousedown() reads both back once the menu has closed and compares them with the set as it then
 * stands. The menu stays in a local pointer while it is open and moves into m_menu only when the
 * button is known to be still there.
 */
#include "inspector/XXarrayMenu.h"

#include "filesystem/FolderitemExt2.h"
#include "foundation/BitwiseTools.h"
#include "controls/MenuShowing.h"
#include "foundation/Exc.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "desktop/FileIcons.h"
#include "settings/Masse.h"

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
    XZelmoArray* set = ItemSet::shared().rules();
    if (!set)
        return nullptr;
    auto built = std::make_unique<HCMenu>();
    built->setFontSize(Masse::Emenufontsize);
    // In group display with several items there is no current item, so nothing is checked.
    const FolderItem current = set->currF();
    // An empty set gives -1 here, so the loop is skipped and the result is a menu without entries,
    // not null.
    const int last = set->DoUbound();
    for (int i = 0; i <= last; ++i) {
        const FolderItem item = set->item(i);
        if (!item.isNil() && FolderitemExt2::FSExists(item)) {
            auto entry = std::make_unique<ConItem>(item.DisplayName(), item);
            entry->setIconRef(FileIcons::iconFor(item.path()));
            entry->seticonid(1);
            // Vanished items get no entry, so row and index can differ: with item 1 of three gone,
            // rows 0 and 1 carry 0 and 2.
            entry->setUserData(i);
            if (!current.isNil() && FolderitemExt2::FSZCompareFSRefs(item, current) == 0)
                entry->checkit();
            built->append(std::move(entry));
        }
    }
    return built;
}

bool XXarrayMenu::mousedown(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    if (MenuShowing::active(this))
        return false;
    try {
        XZelmoArray* const set = ItemSet::shared().rules();
        std::unique_ptr<HCMenu> built = itemSetMenu();
        if (!built)
            return false;
        HCMenu* chosen = nullptr;
        {
            // The block ends the showing before the choice is acted on. If the button went
            // meanwhile, the return must come before m_menu or another member is touched.
            const MenuShowing showing(this);
            chosen = built->Open(windowLeft() + left() + 1, windowTop() + top() + 1, window());
            if (!showing.controlAlive())
                return false;
        }
        m_menu = std::move(built);
        // The test for a negative row comes before the cast, which would turn -1 into a huge
        // index.
        if (!chosen || chosen->SelectedItem() < 0 || std::size_t(chosen->SelectedItem()) >= chosen->Items().size())
            return false;
        const ConItem& entry = *chosen->Items()[std::size_t(chosen->SelectedItem())];
        const int index = entry.UserData().toInt();
        // The set may have been refilled or gone while the menu was open: an index then
        // names another item, and nothing is done.
        if (!set || ItemSet::shared().rules() != set)
            return false;
        const FolderItem now = set->item(index);
        if (now.isNil() || FolderitemExt2::FSZCompareFSRefs(now, entry.Userf()) != 0)
            return false;
        set->setcurrTo(index);
        ItemDisplay::MShowItemmmmmmmmmmmEXE(true, BitwiseTools::IntToBool(Masse::EAutoplay), false, false, false,
                                            false);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXarrayMenu.MouseDown"));
    }
    return false;
}
