#pragma once

#include "inspector/MainWindowControls.h"

// Makes the main window's label swatch "LabelCanvas": the info list's swatch, which the item
// display sets, with the label menu behind it; while it lives, the info list's label row opens
// the label menu too. Other classes go to the object installed before it.
class LabelControls : public MainWindowControls {
public:
    LabelControls();
    ~LabelControls() override;

    QWidget* make(const QString& className, int index, QWidget* parent) override;

private:
    MainWindowControls* m_previous = nullptr;
};
