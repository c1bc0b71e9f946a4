# The X11 services talk to the server through xcb on a connection of their own.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PENDRIMORY_XCB REQUIRED IMPORTED_TARGET xcb xcb-keysyms xcb-xkb)
list(APPEND folder_libraries PkgConfig::PENDRIMORY_XCB)
