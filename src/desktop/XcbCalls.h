#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
// The XKB header names a struct field "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

// The X11 services reach xcb and its keysyms and XKB libraries only through this table, which a
// module beside the program, libpendrimory_xcb.so, fills: it is loaded the first time a service
// runs on the xcb platform, so a start on any other platform maps none of those libraries for
// them. Each member is the xcb function of the same name.
struct XcbCalls {
    int version;
    decltype(&::xcb_change_property) change_property;
    decltype(&::xcb_change_window_attributes) change_window_attributes;
    decltype(&::xcb_configure_window) configure_window;
    decltype(&::xcb_connect) connect;
    decltype(&::xcb_connection_has_error) connection_has_error;
    decltype(&::xcb_create_window) create_window;
    decltype(&::xcb_destroy_window) destroy_window;
    decltype(&::xcb_disconnect) disconnect;
    decltype(&::xcb_flush) flush;
    decltype(&::xcb_generate_id) generate_id;
    decltype(&::xcb_get_file_descriptor) get_file_descriptor;
    decltype(&::xcb_get_input_focus) get_input_focus;
    decltype(&::xcb_get_input_focus_reply) get_input_focus_reply;
    decltype(&::xcb_get_modifier_mapping) get_modifier_mapping;
    decltype(&::xcb_get_modifier_mapping_keycodes) get_modifier_mapping_keycodes;
    decltype(&::xcb_get_modifier_mapping_reply) get_modifier_mapping_reply;
    decltype(&::xcb_get_property) get_property;
    decltype(&::xcb_get_property_reply) get_property_reply;
    decltype(&::xcb_get_property_value) get_property_value;
    decltype(&::xcb_get_property_value_length) get_property_value_length;
    decltype(&::xcb_get_setup) get_setup;
    decltype(&::xcb_grab_key_checked) grab_key_checked;
    decltype(&::xcb_intern_atom) intern_atom;
    decltype(&::xcb_intern_atom_reply) intern_atom_reply;
    decltype(&::xcb_key_symbols_alloc) key_symbols_alloc;
    decltype(&::xcb_key_symbols_free) key_symbols_free;
    decltype(&::xcb_key_symbols_get_keycode) key_symbols_get_keycode;
    decltype(&::xcb_map_window) map_window;
    decltype(&::xcb_poll_for_event) poll_for_event;
    decltype(&::xcb_query_keymap) query_keymap;
    decltype(&::xcb_query_keymap_reply) query_keymap_reply;
    decltype(&::xcb_refresh_keyboard_mapping) refresh_keyboard_mapping;
    decltype(&::xcb_request_check) request_check;
    decltype(&::xcb_setup_roots_iterator) setup_roots_iterator;
    decltype(&::xcb_ungrab_key) ungrab_key;
    decltype(&::xcb_unmap_window) unmap_window;
    decltype(&::xcb_xkb_per_client_flags) xkb_per_client_flags;
    decltype(&::xcb_xkb_per_client_flags_reply) xkb_per_client_flags_reply;
    decltype(&::xcb_xkb_use_extension) xkb_use_extension;
    decltype(&::xcb_xkb_use_extension_reply) xkb_use_extension_reply;
};

namespace XcbModule {

inline constexpr int kVersion = 1;
inline constexpr char kFileName[] = "libpendrimory_xcb.so";
inline constexpr char kEntry[] = "pendrimory_xcb_module";

// The table, loaded once from the program's folder; nullptr when the module is missing or of
// another version (the services then act as without an X server). Asked only on the xcb platform.
const XcbCalls* calls();

}

// The loaded table, for code that reached it past a check of XcbModule::calls().
inline const XcbCalls& xcb()
{
    return *XcbModule::calls();
}
