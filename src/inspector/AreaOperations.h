#pragma once

#include "inspector/AreaLayout.h"

class list;
class QWidget;

// The area model applied to the main window: the first start's values, the four area
// operations that show, hide and size an area's controls by its state, the window's height
// limits, the one placement of every control with the window's height and place on its screen,
// the fold of an area by its fold button, and the window reset. The application object's
// operations of the same names call these; without a main window they only change settings.
namespace AreaOperations {

// First-run values, then the areas' state applied at start: the top area collapsed at 135,
// the text views hidden, the four areas opened and everything placed.
void MopenList();
void openAreas();

void MopenList1();
void MopenList2();
void MopenList3();
void MopenList4();
void MsetMinHeight();

// Places every control from the area states and heights and, with fitHeight, gives the window
// the height they need; ew1h takes that height either way. second has no effect.
void MposAll(bool fitHeight, bool second, bool noAnimation = false);
// The main window's image view stops (true) or resumes drawing.
void NoWindowUpdates(bool on);

// Folds or unfolds area 1 to 4 as its fold button does; a torn-off area comes back inside.
void Mklapp(int area);

void Mwindowreset();

// The placement's geometry given to the window's controls; the window's own height and top
// are left to the caller.
void applyPlacement(class list& window, const AreaLayout::Placement& placement);
// What the placement reads of the window and the settings now.
AreaLayout::PlacementInput placementInput(class list& window, bool fitHeight);

}
