/*
 * Gives the program its xcb functions as one table of pointers, filled in from the real libraries.
 * Code that calls through the table needs no link to xcb of its own; this module does, since it
 * takes the address of each function.
 */
#include "desktop/XcbCalls.h"

#include <QtGlobal>

// C linkage keeps the exported name unmangled, so that the entry can be looked up by its plain
// name in the loaded module.
extern "C" Q_DECL_EXPORT const XcbCalls* pendrimory_xcb_module()
{
    // Static, so the returned pointer stays valid as long as the module is loaded. The version is
    // the same constant that XcbModule::calls hands to the loader. Designated initializers must
    // follow the order in which XcbCalls declares its members, so a new function goes in the same
    // place in both.
    static const XcbCalls calls{
        .version = XcbModule::kVersion,
        .change_property = &::xcb_change_property,
        .change_window_attributes = &::xcb_change_window_attributes,
        .configure_window = &::xcb_configure_window,
        .connect = &::xcb_connect,
        .connection_has_error = &::xcb_connection_has_error,
        .create_window = &::xcb_create_window,
        .destroy_window = &::xcb_destroy_window,
        .disconnect = &::xcb_disconnect,
        .flush = &::xcb_flush,
        .generate_id = &::xcb_generate_id,
        .get_file_descriptor = &::xcb_get_file_descriptor,
        .get_input_focus = &::xcb_get_input_focus,
        .get_input_focus_reply = &::xcb_get_input_focus_reply,
        .get_modifier_mapping = &::xcb_get_modifier_mapping,
        .get_modifier_mapping_keycodes = &::xcb_get_modifier_mapping_keycodes,
        .get_modifier_mapping_reply = &::xcb_get_modifier_mapping_reply,
        .get_property = &::xcb_get_property,
        .get_property_reply = &::xcb_get_property_reply,
        .get_property_value = &::xcb_get_property_value,
        .get_property_value_length = &::xcb_get_property_value_length,
        .get_setup = &::xcb_get_setup,
        .grab_key_checked = &::xcb_grab_key_checked,
        .intern_atom = &::xcb_intern_atom,
        .intern_atom_reply = &::xcb_intern_atom_reply,
        .key_symbols_alloc = &::xcb_key_symbols_alloc,
        .key_symbols_free = &::xcb_key_symbols_free,
        .key_symbols_get_keycode = &::xcb_key_symbols_get_keycode,
        .map_window = &::xcb_map_window,
        .poll_for_event = &::xcb_poll_for_event,
        .query_keymap = &::xcb_query_keymap,
        .query_keymap_reply = &::xcb_query_keymap_reply,
        .refresh_keyboard_mapping = &::xcb_refresh_keyboard_mapping,
        .request_check = &::xcb_request_check,
        .setup_roots_iterator = &::xcb_setup_roots_iterator,
        .ungrab_key = &::xcb_ungrab_key,
        .unmap_window = &::xcb_unmap_window,
        .xkb_per_client_flags = &::xcb_xkb_per_client_flags,
        .xkb_per_client_flags_reply = &::xcb_xkb_per_client_flags_reply,
        .xkb_use_extension = &::xcb_xkb_use_extension,
        .xkb_use_extension_reply = &::xcb_xkb_use_extension_reply,
    };
    return &calls;
}
