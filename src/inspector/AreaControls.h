#pragma once

#include "inspector/MainWindowControls.h"

// Makes the main window's area controls: the fold buttons "Bpop" and the header bars
// "wdragout". Other classes go to the object installed before it.
class AreaControls : public MainWindowControls {
public:
    AreaControls();
    ~AreaControls() override;

    QWidget* make(const QString& className, int index, QWidget* parent) override;

private:
    MainWindowControls* m_previous = nullptr;
};
