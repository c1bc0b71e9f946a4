#pragma once

#include "inspector/MainWindowControls.h"

// Makes the main window's area header bars "wdragout" (wdrag 1 to 4) with the window's open
// handler for them. Other classes go to the object installed before it, if any.
class AreaHeaderControls : public MainWindowControls {
public:
    AreaHeaderControls();
    ~AreaHeaderControls() override;

    QWidget* make(const QString& className, int index, QWidget* parent) override;

private:
    MainWindowControls* m_previous = nullptr;
};
