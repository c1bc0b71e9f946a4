#pragma once

#include "inspector/MainWindowControls.h"

// Makes the main window's controls of the command buttons and pop-up menus: the header menu
// button "XXwpop", the command buttons "CButton" and the icon-family button "XXIconFam".
// Other classes go to the object installed before it, if any.
class CommandControls : public MainWindowControls {
public:
    CommandControls();
    ~CommandControls() override;

    QWidget* make(const QString& className, int index, QWidget* parent) override;

private:
    MainWindowControls* m_previous = nullptr;
};
