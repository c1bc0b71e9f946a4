#pragma once

#include "inspector/MainWindowControls.h"

#include <memory>

class CommandButtonMenus;

// Makes the main window's controls of the command buttons and pop-up menus: the header menu
// button "XXwpop", the command buttons "CButton", the overflow button "CMorebutts", the
// icon-family button "XXIconFam" and the "Open with..." buttons "TembryLSopener"; while it
// lives, the window's contextual click opens the file command menu. Other classes go to the object installed before it, if any.
class CommandControls : public MainWindowControls {
public:
    CommandControls();
    ~CommandControls() override;

    QWidget* make(const QString& className, int index, QWidget* parent) override;

private:
    MainWindowControls* m_previous = nullptr;
    std::unique_ptr<CommandButtonMenus> m_buttonMenus;   // uninstalls itself when it goes
};
