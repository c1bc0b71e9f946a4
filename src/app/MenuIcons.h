#pragma once

#include <QString>

// The icons of the menu bar's items, given by matching each item's text against the current
// captions of a fixed list of named items; every other item gets the blank icon, so all texts
// line up.
namespace MenuIcons {

// counter only labels a failure in the log.
void SetMenuIcons(int& counter);

// The icon id the table gives the item now showing text; 0 when the table leaves its icon
// alone, 375 when no caption matches.
int iconIdFor(const QString& text);

}
