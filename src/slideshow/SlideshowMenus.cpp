/*
 * Builds the panel's three pop-up menus and hands each to the caller, who then owns it. Nothing
 * here acts on a choice: an entry carries its text and, for screens and items, an index as user
 * data to find the choice by. Check marks are read from the settings, the arguments or the shared
 * item set while a menu is built, so a menu already built does not follow later changes.
 */
#include "slideshow/SlideshowMenus.h"

#include "controls/ConItem.h"
#include "controls/HCMenu.h"
#include "filesystem/FolderitemExt2.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "desktop/FileIcons.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"

namespace SlideshowMenus {

namespace {

// Entries added here get no user data, so their text alone tells them apart.
void add(HCMenu& menu, const QString& text, bool checked = false)
{
    auto entry = std::make_unique<ConItem>(text);
    entry->setChecked(checked);
    menu.append(std::move(entry));
}

}

std::unique_ptr<HCMenu> screenMenu(int screenCount, int storedScreen)
{
    auto menu = std::make_unique<HCMenu>();
    for (int i = 0; i < screenCount; ++i) {
        auto entry = std::make_unique<ConItem>(QStringLiteral("Screen %1").arg(i + 1));
        entry->setUserData(i);
        // A stored index outside the range, such as 2 with two screens, leaves every screen
        // unchecked.
        entry->setChecked(storedScreen == i);
        menu->append(std::move(entry));
    }
    add(*menu, QStringLiteral("-"));
    add(*menu, kBackColor);
    add(*menu, kTextColor);
    add(*menu, QStringLiteral("-"));
    add(*menu, kShowName, Masse::EslideshowShowName);
    add(*menu, kShowComment, Masse::Eslideshowshowcomment);
    add(*menu, kHideWindows, Masse::ESlideshowHideWins);
    add(*menu, kAutostart, Masse::ESlideshowautostart);
    add(*menu, kLoadOriginal, Masse::ESlideshowloadOriginalifNecessary);
    add(*menu, QStringLiteral("-"));
    add(*menu, kClose);
    return menu;
}

const QList<int>& stepTimes()
{
    static const QList<int> times{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 20, 25, 30, 45, 60};
    return times;
}

std::unique_ptr<HCMenu> stepTimeMenu(int period)
{
    auto menu = std::make_unique<HCMenu>();
    menu->setFontSize(Masse::Emenufontsize);
    for (const int seconds : stepTimes()) {
        auto entry = std::make_unique<ConItem>(QString::number(seconds));
        // A period not on offer, such as 12, leaves no entry marked.
        if (seconds == period)
            entry->check(StringKonstanten::kCheckMark);
        menu->append(std::move(entry));
    }
    return menu;
}

std::unique_ptr<HCMenu> itemMenu()
{
    XZelmoArray* set = ItemSet::shared().rules();
    // Null means no set; a set whose files are all gone gives an empty menu instead.
    if (!set)
        return nullptr;
    auto menu = std::make_unique<HCMenu>();
    menu->setFontSize(Masse::Emenufontsize);
    // Shown as one group there is no current item, so nothing is marked.
    const FolderItem current = set->currF();
    const int last = set->DoUbound();
    for (int i = 0; i <= last; ++i) {
        const FolderItem item = set->item(i);
        if (!FolderitemExt2::FSExists(item))
            continue;
        // The name as the file system has it, UTF-8, never narrowed to an old character set.
        auto entry = std::make_unique<ConItem>(item.DisplayName(), item);
        entry->setIconRef(FileIcons::iconFor(item.path()));
        entry->seticonid(1);
        // Skipped files shift the rows: with item 1 of 0 to 2 missing, the second row carries 2.
        entry->setUserData(i);
        if (!current.isNil() && FolderitemExt2::FSZCompareFSRefs(item, current) == 0)
            entry->check(StringKonstanten::kCheckMark);
        menu->append(std::move(entry));
    }
    return menu;
}

}
