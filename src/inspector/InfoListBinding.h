#pragma once

class InfoListbox;
class XZelmoArray;

// Where a bound info list stands: in the main window, or in the info area's own window.
enum class InfoListPlace { MainWindow, OwnWindow };

// Refreshes the info list for every item the display shows while the info area is in the
// list's place (the main window's list also while the area is closed): the shown item, or the
// set's items in a group display, and the template's field rules go into the info list's
// module first. The hidden list must stay as it is: the lists share the module's record of
// the user-data kind their rows are built for. Undone when either side goes.
void bindInfoList(XZelmoArray& set, InfoListbox& list, InfoListPlace place);
// The same refresh once, for a list made while an item is already shown.
void refreshInfoList(XZelmoArray& set, InfoListbox& list);
