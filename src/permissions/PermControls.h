#pragma once

#include "inspector/MainWindowControls.h"

// Makes the main window's permission row: the lock, the spot, the owner and group buttons,
// the three access buttons, "Apply to enclosed items" and the sets button. Other classes go to
// the object installed before it, if any.
class PermControls : public MainWindowControls {
public:
    PermControls();
    ~PermControls() override;

    QWidget* make(const QString& className, int index, QWidget* parent) override;

private:
    MainWindowControls* m_previous = nullptr;
};
