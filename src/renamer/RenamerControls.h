#pragma once

#include "inspector/MainWindowControls.h"

// Makes the main window's controls of the batch renamer: the name field, its overlay and the
// rename button; and lends the rename dialog to the pick lists for the stored templates.
// Other classes go to the object installed before it, if any.
class RenamerControls : public MainWindowControls {
public:
    RenamerControls();
    ~RenamerControls() override;

    QWidget* make(const QString& className, int index, QWidget* parent) override;

private:
    MainWindowControls* m_previous = nullptr;
};
