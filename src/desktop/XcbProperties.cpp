/*
 * Asks the X server for atoms and window properties and reads the answers through the xcb call
 * table. A cookie from an ask function goes to its matching read function, which waits for the
 * reply, copies out what it needs and frees it.
 */
#include "desktop/XcbProperties.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace XcbProperties {

xcb_intern_atom_cookie_t askAtom(xcb_connection_t* c, const char* name)
{
    // The 0 lets the server create an atom that doesn't exist yet.
    return xcb().intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
}

xcb_atom_t atomOf(xcb_connection_t* c, xcb_intern_atom_cookie_t asked)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb().intern_atom_reply(c, asked, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_get_property_cookie_t askProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type, uint32_t words)
{
    return xcb().get_property(c, 0, window, property, type, 0, words);
}

QList<quint32> words32(xcb_connection_t* c, xcb_get_property_cookie_t asked)
{
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb().get_property_reply(c, asked, nullptr), &std::free);
    if (!reply || reply->format != 32)
        return {};
    // Points into the reply, so the list must copy the values before the reply is freed. The
    // length is in bytes: 12 bytes give 3 values.
    const auto* data = static_cast<const quint32*>(xcb().get_property_value(reply.get()));
    return QList<quint32>(data, data + xcb().get_property_value_length(reply.get()) / 4);
}

}
