#pragma once

#include "inspector/MainWindowControls.h"

// Makes the main window's controls of the item set and navigation: the window and web menu
// buttons "XXWinmenu", the path button "XXmenupath", the file dragger "XXfileDragger" and the
// attribute toggles "Attributecheckbox2". Other classes go to the object installed before it.
class NavigationControls : public MainWindowControls {
public:
    NavigationControls();
    ~NavigationControls() override;

    QWidget* make(const QString& className, int index, QWidget* parent) override;

private:
    MainWindowControls* m_previous = nullptr;
};
