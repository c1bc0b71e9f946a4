#pragma once

#include "controls/TembryButton.h"
#include "controls/TembryColorPicker.h"
#include "text/Tbar_i.h"

#include <memory>

// The text bar's colour button: pressed, it opens the colour palette over its bottom edge;
// released, the colour under the mouse goes to the selection and the focus back to the text.
class textbarcolormenu : public TembryButton, public Tbar_i {
    Q_OBJECT
public:
    explicit textbarcolormenu(QWidget* parent = nullptr);
    void enable(bool b) override { setEnabled(b); }

    std::unique_ptr<TembryColorPicker> scp;   // only from mouse down to mouse up

    bool mousedown(int x, int y);
    bool mousedrag(int x, int y);
    bool mouseup(int x, int y);
};
