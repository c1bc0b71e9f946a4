#pragma once

// The user-data area of the info list is built by InfoListbox (UserDataRows.cpp); this is what
// the application sets up for it.
namespace UserDataRows {

// Hands the info edit field the IPTC writers of the metadata floor, for the item the list
// shows, and the QuickTime user-data writer, in the region the list shows.
void installWriters();

}
