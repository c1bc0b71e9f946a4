/*
 * Holds the table of commands and the stored choice of command for each slot, and works out the
 * row's geometry, enabled flags and overflow entries. The last three are computed purely from
 * their arguments, so the window gathers widths, ids and item state and applies the results
 * itself. Changes to the stored slots are announced by a signal, and only when something differs.
 */
#include "inspector/CommandButtonRow.h"

#include <algorithm>

namespace {

using Command = CommandButtonRow::Command;
using Submenu = CommandButtonRow::Submenu;

// Each row gives id, text, width, enabled by default, needs an item, menu icon, dispatcher code,
// submenu and tooltip. Width 0 means the default width, and a null tooltip means the text is used.
// Ids are looked up by value, so gaps and row order do not matter.
constexpr Command kCommands[] = {
    {35, "History back", 30, true, false, 350, 0, Submenu::None, nullptr},
    {1, "History forward", 30, true, false, 351, 0, Submenu::None, nullptr},
    {3, "Edit...", 0, true, false, 390, 0, Submenu::None, nullptr},
    {5, "Open ", 0, true, true, 354, 0, Submenu::None, nullptr},
    {7, "Move to Trash", 0, true, true, 356, 0, Submenu::None, nullptr},
    {8, "Save Text", 0, true, true, 357, 0, Submenu::None, nullptr},
    {9, "Show in Finder", 0, true, true, 358, 0, Submenu::None, nullptr},
    {12, "Create Preview(s)", 0, true, true, 360, 0, Submenu::None, nullptr},
    {23, "Print Document", 0, true, true, 384, 0, Submenu::None, nullptr},
    {28, "Meta Data", 0, true, false, 428, 0, Submenu::None, nullptr},
    {29, "Use Standard", 0, true, true, 427, 0, Submenu::None, nullptr},
    {31, "Previous Item", 30, false, true, 455, 0, Submenu::None, nullptr},
    {32, "Next Item", 30, false, true, 456, 0, Submenu::None, nullptr},
    {33, "Choose item", 85, false, true, 457, 0, Submenu::Items, nullptr},
    {34, "", 15, true, false, 458, 0, Submenu::None, nullptr},
    {39, "Finder Scripts", 30, true, false, 459, 0, Submenu::None, nullptr},
    {40, "Start Presentation", 0, true, true, 422, 0, Submenu::None, nullptr},
    {41, "Lossless JPEG Transformation", 0, true, true, 469, 10, Submenu::Jpeg, nullptr},
    {42, "Rotate 90º Clockwise", 0, true, true, 470, 10, Submenu::None, "JPEG Rotate 90º Clockwise"},
    {43, "Rotate 90º Counterclockwise", 0, true, true, 471, 10, Submenu::None, "JPEG Rotate 90º Counterclockwise"},
    {44, "Rotate 180º", 0, true, true, 472, 10, Submenu::None, "JPEG Rotate 180º"},
    {45, "Shell Scripts", 0, true, true, 482, 123, Submenu::ShellScripts, nullptr},
};

constexpr Command kCleared{};

// Chosen by text, because a slot's command carries no id into the menu. These strings must stay
// equal to the table's texts, or the entry loses its submenu.
Submenu submenuOf(const QString& text)
{
    if (text == QLatin1String("Lossless JPEG Transformation"))
        return Submenu::Jpeg;
    if (text == QLatin1String("Shell Scripts"))
        return Submenu::ShellScripts;
    if (text == QLatin1String("Choose item"))
        return Submenu::Items;
    return Submenu::None;
}

}

CommandButtonRow::CommandButtonRow(QObject* parent)
    : QObject(parent)
{
}

CommandButtonRow::~CommandButtonRow() = default;

CommandButtonRow& CommandButtonRow::standard()
{
    static CommandButtonRow row;
    return row;
}

int CommandButtonRow::commandAt(int slot) const
{
    // A slot out of range reads as empty, so callers need no check of their own.
    return slot >= 0 && slot < kSlots ? m_slots[std::size_t(slot)] : kEmpty;
}

void CommandButtonRow::setESymbolArray(const Slots& ids)
{
    if (m_slots == ids)
        return;
    m_slots = ids;
    emit ESymbolArrayChanged();
}

void CommandButtonRow::setCommandAt(int slot, int id)
{
    if (slot < 0 || slot >= kSlots || m_slots[std::size_t(slot)] == id)
        return;
    m_slots[std::size_t(slot)] = id;
    emit ESymbolArrayChanged();
}

const CommandButtonRow::Command& CommandButtonRow::command(int id)
{
    for (const Command& c : kCommands) {
        if (c.id == id)
            return c;
    }
    // An unknown id gets this shared blank command, so the returned reference is valid for any id.
    return kCleared;
}

QString CommandButtonRow::tooltip(const Command& command)
{
    return QString::fromUtf8(command.tooltip ? command.tooltip : command.text);
}

int CommandButtonRow::lastItem(int stored)
{
    // The lower bound of -1 means no slot at all: the loop in overflowEntries then never runs.
    return std::clamp(stored, -1, kButtons - 1);
}

// Lays slots edge to edge and finds where the window cuts them off. Widths of 30, 30 and 85 give
// left edges 0, 30 and 60, with the next slot at 145.
CommandButtonRow::Layout CommandButtonRow::layout(const std::array<int, kButtons>& ids,
                                                 const std::array<int, kButtons>& widths, int windowWidth)
{
    Layout row;
    int left = 0;
    bool cutSeen = false;
    bool overflowFound = false;
    for (int i = 0; i < kButtons; ++i) {
        const int width = widths[i] != 0 ? widths[i] : kDefaultWidth;
        row.left[i] = left;
        row.width[i] = width;
        left += width;
        // A slot must fit together with the margin kept for the overflow button. In the example
        // above, the third slot is cut once 145 plus that margin exceeds the window's width.
        const bool cut = row.left[i] + width + kOverflowMargin > windowWidth;
        row.vis[i] = !cut;
        if (cut && !cutSeen) {
            cutSeen = true;
            row.menuStart = i;
        }
        // Cut slots that are empty do not bring up the overflow button, though menuStart still
        // counts them.
        if (cut && ids[i] != kEmpty)
            overflowFound = true;
    }
    row.overflowShown = overflowFound;
    return row;
}

bool CommandButtonRow::enabled(int id, bool selcall, bool current, const SetState& set)
{
    if (id == kEmpty)
        return current;
    // Tested before selcall, because the table marks both stepping commands as needing an item and
    // that rule alone would ignore the position. With three items, index 0 allows only Next Item
    // and index 2 only Previous Item.
    if (id == 31)
        return !set.group && set.count >= 2 && set.curri >= 1;
    if (id == 32)
        return !set.group && set.count >= 2 && set.curri < set.ubound;
    if (selcall)
        return set.hasItem;
    return current;
}

std::vector<CommandButtonRow::MenuEntry> CommandButtonRow::overflowEntries(
    const std::array<SlotCommand, kButtons>& slotCommands, int start, int storedLast, bool hasItem)
{
    std::vector<MenuEntry> entries;
    const int last = lastItem(storedLast);
    // A negative start counts as 0, and a start beyond the last slot gives an empty list. With
    // start 2 and last 4 the entries are for slots 2, 3 and 4.
    for (int j = std::max(start, 0); j <= last; ++j) {
        const SlotCommand& slot = slotCommands[std::size_t(j)];
        MenuEntry entry;
        entry.text = slot.text;
        // Disabled when the command is not built, or when it needs an item and there is none.
        entry.enabled = slot.built && !(slot.selcall && !hasItem);
        entry.iconId = slot.menuIcon;
        // The slot number, not the position in the menu.
        entry.userData = j;
        entry.userInt = slot.code;
        entry.submenu = submenuOf(slot.text);
        entries.push_back(entry);
    }
    return entries;
}
