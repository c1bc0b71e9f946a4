#pragma once

#include "inspector/CommandButtonRow.h"

#include <QString>

#include <functional>

// What the main window reads and sets of a command button of its row (butt): its command and
// enabled state, the counter text of "Choose item", the mark of the history menu's press and
// the redraw. The command buttons implement it beside their control class; the window finds
// it on the controls it made.
class CommandButton {
public:
    static constexpr int kChooseItem = 33;   // the command id of "Choose item"
    static constexpr int kEmpty = CommandButtonRow::kEmpty;

    virtual ~CommandButton() = default;

    int id = kEmpty;
    QString ECommand;          // sent to the file-command dispatcher, shown in the overflow menu
    int Ecommandi = 0;         // the dispatcher code: 0 plain, 10 lossless JPEG, 123 shell script
    int Menuicon = 0;
    int mywidth = 0;           // 0: the default width
    bool EEnabled = false;
    bool selcall = false;      // the command needs an existing item
    // False while the window's right edge cuts the button off: it then draws nothing and
    // ignores ordinary clicks. The row's layout sets it, with the overflow button's margin.
    bool vis = true;
    int win = 0;               // the window holding the button, 1 the main window
    // Set when the press-and-hold history menu opened, so the release runs no command.
    bool timeMenuBlock = false;
    // Raised after the user changed the stored set through the button; the window assigns
    // and lays out the whole row again.
    std::function<void()> zuordnung;

    // Takes the command of id (the stored set's entry for the button's slot): every field
    // cleared, then set from the command table. A button class adds its caption and tooltip.
    virtual void Mzuordnung(int commandId)
    {
        const CommandButtonRow::Command& c = CommandButtonRow::command(commandId);
        id = commandId;
        ECommand = QString::fromUtf8(c.text);
        Ecommandi = c.code;
        Menuicon = c.menuIcon;
        mywidth = c.width;
        EEnabled = c.enabled;
        selcall = c.selcall;
    }

    // Whether what the button does is there at all: a button whose command's part of the
    // program is not built stays disabled whatever the item set.
    virtual bool built() const { return true; }

    // Sets the caption to text and redraws the button.
    virtual void XXshowcount(const QString& text) = 0;
    virtual void redraw() = 0;
};
