#pragma once

class InfoListbox;
class XZelmoArray;

// Refreshes the main window's info list for every item the display shows: the shown item, or
// the set's items in a group display, and the template's field rules go into the info list's
// module first. Undone when either side goes.
void bindInfoList(XZelmoArray& set, InfoListbox& list);
// The same refresh once, for a list made while an item is already shown.
void refreshInfoList(XZelmoArray& set, InfoListbox& list);
