#pragma once

#include "controls/TTBevelbutton.h"
#include "text/Tbar_i.h"

// The text bar's case menu: "Uppercase", "Lowercase" or "Titlecase" for the selection.
class textbarcaser : public TTBevelbutton, public Tbar_i {
    Q_OBJECT
public:
    explicit textbarcaser(QWidget* parent = nullptr);
    void enable(bool b) override { setEnabled(b); }
    void Action();
};
