# The X11 services talk to the server through xcb on a connection of their own.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PENDRIMORY_XCB REQUIRED IMPORTED_TARGET xcb xcb-keysyms xcb-xkb)
list(APPEND folder_libraries PkgConfig::PENDRIMORY_XCB)

# Lossless JPEG transformation: the TurboJPEG transform and libjpeg's coefficient interface.
pkg_check_modules(PENDRIMORY_JPEG REQUIRED IMPORTED_TARGET libturbojpeg libjpeg)
list(APPEND folder_libraries PkgConfig::PENDRIMORY_JPEG)

# Movie stills (libav opens, decodes and scales the pictures of movies) and camera raw files
# (the preview the camera stored, through libraw): both in the media module, loaded when first
# needed, so the program starts without them.
pkg_check_modules(PENDRIMORY_LIBAV REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
pkg_check_modules(PENDRIMORY_RAW REQUIRED IMPORTED_TARGET libraw_r)
set(PENDRIMORY_MEDIA_INCLUDE_ROOT "${floor_root}")
add_subdirectory(platform/media)

# JPEG 2000 pictures, through OpenJPEG. Its header is named by its versioned folder, so the
# library adds no include path to every floor's compile lines.
find_library(PENDRIMORY_OPENJPEG_LIBRARY openjp2 REQUIRED)
list(APPEND folder_libraries ${PENDRIMORY_OPENJPEG_LIBRARY})

# Owner and mode changes: the rules shared with the privileged helper pendrimory-setperm.
add_subdirectory(platform/setperm)
list(APPEND folder_libraries pendrimory_setperm_rules)
