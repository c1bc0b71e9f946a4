/*
 * Shows the current item's place in the folder tree as a menu and acts on the level chosen from
 * it. pathList() lays the levels out from the top down, pathMenu() turns them into rows from the
 * item upward, and each row carries its position in that list. mousedown() keeps the list from the
 * press and looks the chosen position up in it, so the choice means what the user saw even if the
 * set changes while the menu is open. The keys held after the choice decide between opening,
 * revealing and showing the level.
 */
#include "inspector/XXmenupath.h"

#include "controls/MenuShowing.h"
#include "filesystem/FinderCommands.h"
#include "filesystem/FolderitemExt2.h"
#include "foundation/BitwiseTools.h"
#include "foundation/Exc.h"
#include "foundation/TembryStringTools.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "desktop/FileIcons.h"
#include "multimedia/SystemBeep.h"
#include "resources/ProjectPictures.h"
#include "settings/Masse.h"
#include "windows/WindowModul.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cstddef>
#include <exception>

namespace {

constexpr int kComputerMenuIcon = 446;
const QString kCopyUnixPath = QStringLiteral("Copy Unix Path");

}

XXmenupath::XXmenupath(QWidget* parent)
    : TembryButton(parent)
{
    events.mousedown = [this](int x, int y) { return mousedown(x, y); };
}

XXmenupath::~XXmenupath() = default;

void XXmenupath::open()
{
    setButtonType(3);
    setBalloonhelp(QStringLiteral("Path"));
    try {
        setMaskIcon(XBpfad());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXmenupath.Open"));
    }
    setIconalign(2);
    setArrow(21);
    TembryButton::open();
}

QList<FolderItem> XXmenupath::pathList(const FolderItem& current)
{
    // Each parent is inserted at position 1 and pushes the deeper levels back: for c in b in a the
    // list grows from {empty, c} to {empty, a, b, c}. The empty first entry keeps position 0 free,
    // so 0 can mean no level. An empty current item leaves that entry alone.
    QList<FolderItem> levels{FolderItem()};
    for (FolderItem level = current; !level.isNil(); level = level.Parent())
        levels.insert(1, level);
    return levels;
}

std::unique_ptr<HCMenu> XXmenupath::pathMenu(const QList<FolderItem>& levels)
{
    auto built = std::make_unique<HCMenu>();
    built->setFontSize(Masse::Emenufontsize);
    for (int i = int(levels.size()) - 1; i >= 1; --i) {
        const FolderItem& level = levels.at(i);
        if (FolderitemExt2::FSExists(level)) {
            auto row = std::make_unique<ConItem>(TembryStringTools::MenuRepair(level.DisplayName()));
            row->setIconRef(FileIcons::iconFor(level.path()));
            row->seticonid(1);
            // The position in levels, not the row number: a level that no longer exists gets no
            // row, and the others must still lead to the right folder.
            row->setUserData(i);
            built->append(std::move(row));
        }
    }
    auto computer = std::make_unique<ConItem>(TembryStringTools::MenuRepair(Masse::EMachineName));
    computer->setIconID(kComputerMenuIcon);
    // A value of its own, which mousedown() recognises; choosing this row changes nothing.
    computer->setUserData(kComputerRow);
    built->append(std::move(computer));
    // The separators, the hint and the copy entry carry no user data, which mousedown() reads as
    // 0.
    built->append(std::make_unique<ConItem>(QStringLiteral("-")));
    auto hint = std::make_unique<ConItem>(QStringLiteral("Hold Apple key: Show in Finder"));
    hint->setEnabled(false);
    built->append(std::move(hint));
    built->append(std::make_unique<ConItem>(QStringLiteral("-")));
    built->append(std::make_unique<ConItem>(kCopyUnixPath));
    return built;
}

bool XXmenupath::mousedown(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    if (MenuShowing::active(this))
        return false;
    try {
        // An empty menu replaces the last one before any early return, so a press without a set,
        // or in a group, does not leave the old menu behind.
        m_menu = std::make_unique<HCMenu>();
        m_menu->setFontSize(Masse::Emenufontsize);
        XZelmoArray* const set = ItemSet::shared().rules();
        if (!set) {
            SystemBeep::current().beep();
            return false;
        }
        // Several items shown together have no single path, so no menu opens.
        if (set->Realgroupinfo())
            return false;
        const FolderItem current = set->currF();
        const QList<FolderItem> levels = pathList(current);
        std::unique_ptr<HCMenu> built = pathMenu(levels);
        HCMenu* chosen = nullptr;
        {
            // As the button may be destroyed while the menu is open, no member may be used until
            // controlAlive() has answered.
            const MenuShowing showing(this);
            chosen = built->Open(windowLeft() + left(), windowTop() + top() + height() + 1, window());
            if (!showing.controlAlive())
                return false;
        }
        m_menu = std::move(built);
        if (!chosen || chosen->SelectedItem() < 0 || std::size_t(chosen->SelectedItem()) >= chosen->Items().size())
            return false;
        const ConItem& row = *chosen->Items()[std::size_t(chosen->SelectedItem())];
        // Tested before the user data, since this entry has none and would be dropped below as 0.
        // The path copied is that of the item at the press.
        if (row.Text() == kCopyUnixPath) {
            if (QClipboard* clipboard = QGuiApplication::clipboard())
                clipboard->setText(FolderitemExt2::FolderitemToUnixPath(current));
            return false;
        }
        const int k = row.UserData().isValid() ? row.UserData().toInt() : 0;
        // Position 0 is the empty entry and must not be taken for a level; with four positions
        // only 1 to 3 pass.
        if (k == kComputerRow || k < 1 || k >= levels.size())
            return false;
        const FolderItem level = levels.at(k);
        // Read now, not from the press: Command first, so Command with Shift counts as Command.
        const Qt::KeyboardModifiers held = WindowModul::modifiersNow();
        QString message;
        int error = 0;
        // Qt reports the Command key as ControlModifier on the Mac. Neither this branch nor the
        // next changes the set.
        if (held.testFlag(Qt::ControlModifier)) {
            FolderitemExt::MAElaunch(level, FolderItem(), message, error);
        } else if (held.testFlag(Qt::ShiftModifier)) {
            FolderitemExt::MAEShowInFinder(level, message, error);
        } else {
            // The set may have gone while the menu was open.
            if (ItemSet::shared().rules() != set)
                return false;
            ItemDisplay::stopSelectionFollowing();
            // The whole set is replaced by this one level, and the display call then shows it.
            // setF() leaves the set as it was if the level has since vanished.
            set->setF(level);
            ItemDisplay::MShowItemmmmmmmmmmmEXE(true, BitwiseTools::IntToBool(Masse::EAutoplay), false, false,
                                                false, false);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXmenupath.MouseDown"));
    }
    return false;
}
