#pragma once

#include "controls/CCheckbox.h"

// A check box in the interface font and caption size; its window's Open handler runs after the
// face is set and before the check box counts as loaded, so values set there raise no action.
class CheckBoxClass : public CCheckbox {
    Q_OBJECT
public:
    explicit CheckBoxClass(QWidget* parent = nullptr);
    ~CheckBoxClass() override;

signals:
    void Open();

protected:
    void openEvent() override;
};
