#pragma once

#include "platform/Installable.h"

#include <QObject>
#include <QString>

#include <array>
#include <vector>

// The command-button row of the main window: the command id stored in each of its slots
// (ESymbolArray), which the row's editing changes and the preferences keep, and as plain data
// what each command id gives its button, where the buttons stand, which are cut off by the
// window's right edge, when the overflow button shows, and the entries of its menu. The window
// applies the answers to its controls; nothing here touches a widget. The program has one row
// (standard); a test installs its own.
class CommandButtonRow : public QObject, public Installable<CommandButtonRow> {
    Q_OBJECT
public:
    static constexpr int kButtons = 21;            // slots 0 to 20 have buttons
    static constexpr int kSlots = 26;              // 21 to 25 room while entries move
    static constexpr int kEmpty = 999;
    static constexpr int kDefaultWidth = 30;
    static constexpr int kHeight = 30;
    // One margin for both: a button whose right edge passes the window's width minus this is
    // cut off, and the overflow button (19 px wide) shows for it, so the menu always starts at
    // a slot the row no longer draws.
    static constexpr int kOverflowMargin = 20;
    static constexpr int kChooseItemTag = 87965;   // UserInt of an entry of the items submenu

    enum class Submenu { None, Items, Jpeg, ShellScripts };

    // A command's fields as its button takes them; an empty slot or an unknown id keeps the
    // cleared ones (no text, default width, disabled, no icon, code 0).
    struct Command {
        int id = kEmpty;
        const char* text = "";
        int width = 0;                 // 0: the default width
        bool enabled = false;          // when assigned
        bool selcall = false;          // needs an existing item
        int menuIcon = 0;
        int code = 0;                  // 0 plain, 10 lossless JPEG, 123 shell script
        Submenu submenu = Submenu::None;
        const char* tooltip = nullptr; // null: the command text
    };
    static const Command& command(int id);
    static QString tooltip(const Command& command);

    // The stored index of the last used slot, kept within -1 (slot 0 empty) and 20.
    static int lastItem(int stored);

    struct Layout {
        std::array<int, kButtons> left{};
        std::array<int, kButtons> width{};
        std::array<bool, kButtons> vis{};   // false: the window's right edge cuts the button off
        bool overflowShown = false;
        int menuStart = 0;                  // the first cut-off slot, 0 when every button is drawn
    };
    // Buttons edge to edge from x = 0, every slot (empty ones too) taking its width (0: the
    // default); the overflow button shows for the first assigned button that is cut off.
    static Layout layout(const std::array<int, kButtons>& ids, const std::array<int, kButtons>& widths,
                         int windowWidth);

    // Whether the button of id is enabled for the set, or the state it had (`current`) for the
    // ids whose state the set does not decide.
    struct SetState {
        bool group = false;
        int count = 0;
        int curri = 0;
        int ubound = -1;
        bool hasItem = false;   // the set's first item exists
    };
    static bool enabled(int id, bool selcall, bool current, const SetState& set);

    // One entry of the overflow menu, for slot userData.
    struct MenuEntry {
        QString text;
        bool enabled = true;
        int iconId = 0;
        int userData = 0;
        int userInt = 0;
        Submenu submenu = Submenu::None;
    };
    struct SlotCommand {
        QString text;
        int code = 0;
        int menuIcon = 0;
        bool selcall = false;
        bool built = true;      // false: the command's part of the program is not there
    };
    // Slots from start to the stored last item (clamped), the button's own enabled state not
    // consulted: an entry needing an item is disabled without one, an entry not built always.
    static std::vector<MenuEntry> overflowEntries(const std::array<SlotCommand, kButtons>& slotCommands, int start,
                                                  int storedLast, bool hasItem);

    using Slots = std::array<int, kSlots>;

    explicit CommandButtonRow(QObject* parent = nullptr);
    ~CommandButtonRow() override;

    // The program's one row, made on first use.
    static CommandButtonRow& standard();

    // The command id of every slot; 0 until the preferences or the standard set fill them.
    const Slots& ESymbolArray() const { return m_slots; }
    // The command id of one slot; kEmpty outside the slots.
    int commandAt(int slot) const;
    void setESymbolArray(const Slots& ids);
    void setCommandAt(int slot, int id);           // outside the slots: nothing

signals:
    void ESymbolArrayChanged();

private:
    Slots m_slots{};
};
