// The main window's command-button row: each button's command from the stored set, the row
// laid out edge to edge, the buttons enabled for the item set, and the overflow button with
// its menu of the commands the window's right edge cuts off.
#include "inspector/InspectorShell.h"
#include "inspector/list.h"

#include "controls/HCMenu.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "inspector/CommandButton.h"
#include "inspector/CommandButtonRow.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/ListDrops.h"
#include "inspector/OverflowButton.h"
#include "inspector/XZelmoArray.h"
#include "settings/Masse.h"

#include <exception>

namespace {

// The stored command of a slot, for slots whose control is not a CommandButton and for loading the
// buttons themselves.
int storedCommandId(int slot)
{
    return CommandButtonRow::current().commandAt(slot);
}

}

OverflowButton* list::overflowButton() const
{
    // The cast gives null when there is no overflow control or it is of another class, so callers
    // test the result and skip the button's own steps.
    return dynamic_cast<OverflowButton*>(m_morebutts);
}

// Collects the id and width of each slot and leaves the arithmetic to CommandButtonRow::layout.
// Placing the buttons and building the overflow menu both use this result, so the menu starts at
// the slot where the visible row ends, for the window's width at that moment.
CommandButtonRow::Layout list::buttonRowLayout() const
{
    // A slot whose control is not a command button still takes its command's width.
    std::array<int, CommandButtonRow::kButtons> ids{};
    std::array<int, CommandButtonRow::kButtons> widths{};
    for (int i = 0; i < CommandButtonRow::kButtons; ++i) {
        if (const CommandButton* b = commandButton(i)) {
            ids[std::size_t(i)] = b->id();
            widths[std::size_t(i)] = b->mywidth();
        } else {
            ids[std::size_t(i)] = storedCommandId(i);
            widths[std::size_t(i)] = CommandButtonRow::command(ids[std::size_t(i)]).width;
        }
    }
    return CommandButtonRow::layout(ids, widths, width());
}

void list::repaintButtonRow()
{
    // The first button gives the vertical position of the strip; without it there is nothing to
    // repaint.
    if (m_butt[0])
        update(QRect(0, m_butt[0]->y(), width(), CommandButtonRow::kHeight));
}

// Loads the stored commands into the buttons and brings the row up to date. The order matters:
// loading a command resets the button's width, enabled flag and visibility, so layout must follow
// to place and cut the buttons, and enabling must follow to replace the table's default flags with
// ones that fit the item set.
void list::XXbuttzuordnung()
{
    try {
        for (int i = 0; i < CommandButtonRow::kButtons; ++i) {
            if (CommandButton* b = commandButton(i))
                b->Mzuordnung(storedCommandId(i));
        }
        refreshmorebutts();
        XXShowCounter();
        XXenableButtons(true);
        repaintButtonRow();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.XXbuttzuordnung"));
    }
}

// Places the buttons from left to right, keeping each one's vertical position and height, then
// shows the overflow button only when a command has been cut off.
void list::refreshmorebutts()
{
    try {
        const CommandButtonRow::Layout row = buttonRowLayout();
        for (int i = 0; i < CommandButtonRow::kButtons; ++i) {
            QWidget* button = m_butt[std::size_t(i)];
            if (!button)
                continue;
            button->setGeometry(row.left[std::size_t(i)], button->y(), row.width[std::size_t(i)], button->height());
            // A control that is not a CommandButton is still moved and sized, but it has no
            // cut-off state to set.
            if (CommandButton* b = commandButton(i))
                b->setVis(row.vis[std::size_t(i)]);
        }
        if (m_morebutts)
            m_morebutts->setVisible(row.overflowShown);
        if (OverflowButton* more = overflowButton())
            more->Mbuttnormal();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.refreshmorebutts"));
    }
}

// Works out each button's enabled flag from the item set. Without a set the method returns early
// and the flags stay as they were.
void list::XXenableButtons(bool refreshRow)
{
    try {
        if (!m_myXZelmoArr)
            return;
        CommandButtonRow::SetState set;
        set.group = m_myXZelmoArr->groupinfo();
        set.count = m_myXZelmoArr->count();
        set.curri = m_myXZelmoArr->curri();
        set.ubound = m_myXZelmoArr->DoUbound();
        set.hasItem = m_myXZelmoArr->hasSelection();
        for (int i = 0; i < CommandButtonRow::kButtons; ++i) {
            CommandButton* b = commandButton(i);
            if (!b)
                continue;
            // The present flag is passed in because commands that do not depend on the item set
            // simply keep it. For example, with three items, index 1 current and no group display,
            // both Previous Item and Next Item are enabled; at index 2 Next Item is disabled.
            b->setEEnabled(b->built() && CommandButtonRow::enabled(b->id(), b->selcall(), b->EEnabled(), set));
        }
        if (refreshRow)
            repaintButtonRow();
        if (OverflowButton* more = overflowButton())
            more->Mbuttnormal();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.XXenableButtons"));
    }
}

void list::butt_Open(int index)
{
    if (CommandButton* b = commandButton(index))
        b->setWin(1);
}

void list::butt_zuordnung(int index)
{
    // One changed command can change its button's width and so shift each button to its right,
    // which is why the whole row is assigned again and not just this slot.
    Q_UNUSED(index)
    XXbuttzuordnung();
}

void list::morebutts_open()
{
    if (OverflowButton* more = overflowButton())
        more->setWin(1);
    if (m_morebutts && m_morebutts->parentWidget() != this) {
        // Qt moves a widget to the origin of its new parent and hides it, so the frame is saved
        // first and put back afterwards. Visibility is set by refreshmorebutts when the row is
        // laid out.
        const QRect frame = m_morebutts->geometry();
        m_morebutts->setParent(this);
        m_morebutts->setGeometry(frame);
    }
}

// Builds the menu of cut-off commands from the current layout, opens it and carries out the
// choice. Entries come from the buttons themselves where possible, otherwise from the stored set.
void list::morebutts_NshowMenu()
{
    try {
        OverflowButton* more = overflowButton();
        Masse::currwin = more ? more->win() : 1;
        // Held by a member, so the menu outlives this call and is replaced at the next opening.
        m_morebuttsmenu = std::make_shared<HCMenu>();
        HCMenu& menu = *m_morebuttsmenu;
        menu.setFontSize(Masse::Emenufontsize);

        bool isJpeg = false;
        bool hasItem = false;
        // hasItem stays false unless the first item exists on disk and the set has a selection;
        // commands that need an item are then greyed out.
        if (XZelmoArray* set = ItemSet::shared().rules()) {
            const FolderItem first = set->item(0);
            if (!first.isNil() && first.Exists()) {
                isJpeg = FileTypes::isJPEG(first);
                hasItem = set->hasSelection();
            }
        }

        std::array<CommandButtonRow::SlotCommand, CommandButtonRow::kButtons> slotCommands{};
        for (int j = 0; j < CommandButtonRow::kButtons; ++j) {
            CommandButtonRow::SlotCommand& slot = slotCommands[std::size_t(j)];
            if (const CommandButton* b = commandButton(j)) {
                slot = {b->ECommand(), b->Ecommandi(), b->Menuicon(), b->selcall(), b->built()};
            } else {
                const CommandButtonRow::Command& c = CommandButtonRow::command(storedCommandId(j));
                // The built flag is left at its default here, as there is no button to ask.
                slot = {QString::fromUtf8(c.text), c.code, c.menuIcon, c.selcall};
            }
        }
        // The first slot that is cut off; overflowEntries goes from there to the stored last slot.
        const int start = buttonRowLayout().menuStart;
        for (const CommandButtonRow::MenuEntry& entry :
             CommandButtonRow::overflowEntries(slotCommands, start, Masse::ESymbolLastitem, hasItem)) {
            auto item = std::make_unique<ConItem>(entry.text);
            item->setEnabled(entry.enabled);
            item->setIconID(entry.iconId);
            item->setUserData(entry.userData);
            item->setUserInt(entry.userInt);
            // The submenus are made by the overflow button, so without it these entries stay
            // plain.
            if (more) {
                switch (entry.submenu) {
                case CommandButtonRow::Submenu::Jpeg:
                    item->setHierMenu(more->mgetjpegmenu(isJpeg));
                    break;
                case CommandButtonRow::Submenu::ShellScripts:
                    item->setHierMenu(more->mgetshellmenu());
                    break;
                case CommandButtonRow::Submenu::Items:
                    item->setHierMenu(more->mgetitemmenu());
                    break;
                case CommandButtonRow::Submenu::None:
                    break;
                }
            }
            // Set from the submenu actually attached, so an entry for which none was made does not
            // claim to have one.
            item->setHierarchical(item->HierMenu() != nullptr);
            menu.append(std::move(item));
        }

        // Just below the button's bottom-left corner.
        const QPoint at = m_morebutts ? mapToGlobal(QPoint(m_morebutts->x() + 1, m_morebutts->y() + m_morebutts->height() + 1))
                                    : mapToGlobal(QPoint(width(), 0));
        HCMenu* chosen = menu.Open(at.x(), at.y());
        // Covers a menu closed without a choice and an index outside the returned menu's entries.
        // The entry is read from the menu that Open returns, which need not be the one built here.
        if (!chosen || chosen->SelectedItem() < 0 || chosen->SelectedItem() >= int(chosen->Items().size()))
            return;
        const ConItem& entry = *chosen->Items()[std::size_t(chosen->SelectedItem())];
        // Entries with this tag carry an item index in UserData instead of a command: group
        // display is switched off, that item becomes current, and then the header and display are
        // refreshed.
        if (entry.UserInt() == CommandButtonRow::kChooseItemTag) {
            XZelmoArray* set = ItemSet::shared().rules();
            if (!set)
                return;
            set->setGroupinfo(false);
            set->setcurrTo(entry.UserData().toInt());
            XXupdateHeader();
            ItemDisplay::MShowItemmmmmmmmmmmEXE(true, Masse::EAutoplay > 0, false, false, false, false);
            return;
        }
        InspectorShell::current().MFileCommand(entry.Text(), entry.UserInt(), entry.Userf());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.morebutts_NshowMenu"));
    }
}

// Wires the buttons' hooks to this window. The hooks capture this, so they must not be called once
// the window is gone.
void list::connectButtonRow()
{
    for (int i = 0; i < CommandButtonRow::kButtons; ++i) {
        butt_Open(i);
        if (CommandButton* b = commandButton(i))
            b->zuordnung = [this, i] { butt_zuordnung(i); };
    }
    if (OverflowButton* more = overflowButton())
        more->NshowMenu = [this] { morebutts_NshowMenu(); };
    morebutts_open();
    // Lets the drop handling ask for the enabled flags to be worked out again through the same
    // method.
    if (m_drops)
        m_drops->XXenableButtons = [this](bool refreshRow) { XXenableButtons(refreshRow); };
}
