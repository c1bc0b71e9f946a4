#pragma once

#include "inspector/InfoListBinding.h"

class QWidget;
class XZelmoArray;
class catinfoListbox;

// Fills the catalog-info view for every item the display shows while the info area, in the
// view's place, shows the catalog view: the shown item's record, nothing in a group display.
// Undone when either side goes.
void bindCatInfo(XZelmoArray& set, catinfoListbox& view, InfoListPlace place);
// The same fill once, for a view made or switched to while an item is already shown.
void refreshCatInfo(XZelmoArray& set, catinfoListbox& view);
// The catalog-info view of the main window, when the window has one.
catinfoListbox* catinfoOf(QWidget* control);
