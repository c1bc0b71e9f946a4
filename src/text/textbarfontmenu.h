#pragma once

#include "controls/TTBevelbutton.h"
#include "text/Tbar_i.h"

// The text bar's font menu: the installed fonts, the one its caption names checked; the
// caption is the font the bar last showed or the user chose.
class textbarfontmenu : public TTBevelbutton, public Tbar_i {
    Q_OBJECT
public:
    explicit textbarfontmenu(QWidget* parent = nullptr);
    void enable(bool b) override { setEnabled(b); }

protected:
    bool Mousedown(int X, int Y) override;
};
