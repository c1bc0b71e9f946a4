#pragma once

#include "controls/TTBevelbutton.h"
#include "text/Tbar_i.h"

// The text bar's point-size menu beside the size field.
class Textsizer : public TTBevelbutton, public Tbar_i {
    Q_OBJECT
public:
    explicit Textsizer(QWidget* parent = nullptr);
    void enable(bool b) override { setEnabled(b); }
    void Action();
};
