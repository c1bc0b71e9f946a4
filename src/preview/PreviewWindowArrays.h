#pragma once

#include "controls/TTBevelbutton.h"
#include "controls/TexteditClass.h"

#include <functional>

// The control arrays of the preview windows: each member's array index is its role, which the
// text bar and the hex view read to find and drive it. Until those views are built the members
// stay disabled; the view that owns them enables them.

// A button of the text bar: 0 to 11 and 13 (bold, italic, underline, save, find, condensed,
// extended, outline, page setup, print, alignment, margins, information).
class ttbutt : public TTBevelbutton {
    Q_OBJECT
public:
    ttbutt(int index, QWidget* parent);
    const int index;
    // What the text bar switches as the kind of the shown text changes.
    void enable(bool on) { setEnabled(on); }
};

// A button of the hex side panel: 2 to 5 (find hex, find text, switch marker, remove markers).
class Hexhb : public TTBevelbutton {
    Q_OBJECT
public:
    Hexhb(int index, QWidget* parent);
    const int index;
};

// A field of the hex side panel: 0 to 4 (selection length, go to offset, hex search, text
// search, in-place value editor).
class HexHf : public TexteditClass {
    Q_OBJECT
public:
    HexHf(int index, QWidget* parent);
    const int index;
};
