#pragma once

#include <QString>

// What the main window reads and sets of a command button of its row (butt): its command id
// and enabled state, the counter text of "Choose item", the mark of the history menu's press
// and the redraw. The command buttons implement it beside their control class; the window
// finds it on the controls it made.
class CommandButton {
public:
    static constexpr int kChooseItem = 33;   // the command id of "Choose item"
    static constexpr int kEmpty = 999;

    virtual ~CommandButton() = default;

    int id = kEmpty;
    bool EEnabled = false;
    // Set when the press-and-hold history menu opened, so the release runs no command.
    bool timeMenuBlock = false;

    // Sets the caption to text and redraws the button.
    virtual void XXshowcount(const QString& text) = 0;
    virtual void redraw() = 0;
};
