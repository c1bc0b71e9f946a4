# The X11 services talk to the server through xcb on a connection of their own, through the xcb
# module (desktop/XcbCalls), loaded on the xcb platform alone.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PENDRIMORY_XCB REQUIRED IMPORTED_TARGET GLOBAL xcb xcb-keysyms xcb-xkb)
set(PENDRIMORY_XCB_MODULE_INCLUDE_ROOT "${floor_root}")
add_subdirectory(desktop/xcbmodule)
