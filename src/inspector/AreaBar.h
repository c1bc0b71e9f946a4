#pragma once

#include "controls/TTcanvas2.h"

// The header bar over an area of the main window (1 top area, 2 preview, 3 info, 4 comment):
// for now only its place, which the layout sets, its tooltip and whether it offers resizing.
// The drawing, hover, menus and dragging come with the header bar itself.
class AreaBar : public TTcanvas2 {
    Q_OBJECT
public:
    AreaBar(int index, QWidget* parent = nullptr);

    int index() const { return m_index; }
    bool hasresizer = false;    // the preview's and the comment's bars resize their area

private:
    int m_index;
};
