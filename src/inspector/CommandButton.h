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

    int id() const { return m_id; }
    // Sent to the file-command dispatcher, shown in the overflow menu.
    const QString& ECommand() const { return m_ECommand; }
    // The dispatcher code: 0 plain, 10 lossless JPEG, 123 shell script.
    int Ecommandi() const { return m_Ecommandi; }
    int Menuicon() const { return m_Menuicon; }
    // 0: the default width.
    int mywidth() const { return m_mywidth; }
    // The command needs an existing item.
    bool selcall() const { return m_selcall; }

    bool EEnabled() const { return m_EEnabled; }
    // The button draws its state, so a change redraws it; the same state again draws nothing.
    void setEEnabled(bool on)
    {
        if (m_EEnabled == on)
            return;
        m_EEnabled = on;
        redraw();
    }

    // False while the window's right edge cuts the button off: it then draws nothing and
    // ignores ordinary clicks. The row's layout sets it, with the overflow button's margin.
    bool vis() const { return m_vis; }
    void setVis(bool shown)
    {
        if (m_vis == shown)
            return;
        m_vis = shown;
        redraw();
    }

    // The window holding the button, 1 the main window.
    int win() const { return m_win; }
    void setWin(int window) { m_win = window; }

    // Set when the press-and-hold history menu opened, so the release runs no command.
    bool timeMenuBlock() const { return m_timeMenuBlock; }
    void setTimeMenuBlock(bool block) { m_timeMenuBlock = block; }

    // Raised after the user changed the stored set through the button; the window assigns
    // and lays out the whole row again. A hook the window sets.
    std::function<void()> zuordnung;

    // Takes the command of id (the stored set's entry for the button's slot): every field
    // cleared, then set from the command table; the button shown until the row is laid out
    // again. A button class adds its caption and tooltip.
    virtual void Mzuordnung(int commandId)
    {
        const CommandButtonRow::Command& c = CommandButtonRow::command(commandId);
        m_id = commandId;
        m_ECommand = QString::fromUtf8(c.text);
        m_Ecommandi = c.code;
        m_Menuicon = c.menuIcon;
        m_mywidth = c.width;
        m_EEnabled = c.enabled;
        m_selcall = c.selcall;
        m_vis = true;
    }

    // Whether what the button does is there at all: a button whose command's part of the
    // program is not built stays disabled whatever the item set.
    virtual bool built() const { return true; }

    // Sets the caption to text and redraws the button.
    virtual void XXshowcount(const QString& text) = 0;
    virtual void redraw() = 0;

private:
    int m_id = kEmpty;
    QString m_ECommand;
    int m_Ecommandi = 0;
    int m_Menuicon = 0;
    int m_mywidth = 0;
    bool m_EEnabled = false;
    bool m_selcall = false;
    bool m_vis = true;
    int m_win = 0;
    bool m_timeMenuBlock = false;
};
