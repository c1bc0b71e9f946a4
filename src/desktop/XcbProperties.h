#pragma once

#include "desktop/XcbCalls.h"

#include <QList>

// Atoms and window properties over the xcb table. Each question is sent apart from the wait for
// its answer, so that several go out before the first wait: every wait is a round trip, and
// behind a window manager taking in windows each round trip waits of its own.
namespace XcbProperties {

xcb_intern_atom_cookie_t askAtom(xcb_connection_t* c, const char* name);
xcb_atom_t atomOf(xcb_connection_t* c, xcb_intern_atom_cookie_t asked);   // XCB_ATOM_NONE when unanswered

xcb_get_property_cookie_t askProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type, uint32_t words = 4096);
// The 32-bit values of the property; empty when it is missing or of another format.
QList<quint32> words32(xcb_connection_t* c, xcb_get_property_cookie_t asked);

}
