find_package(PkgConfig REQUIRED)

# Libraries only some items need are modules beside the program, loaded with the first such item
# (multimedia/ProgramModule), so the program starts without them. A module compiles against the
# multimedia floor's headers and links the formats at most; it sits in the program's folder (the
# test programs' folder links to it) and is installed beside it.
set(PENDRIMORY_MODULE_INCLUDE_ROOT "${floor_root}")
set(PENDRIMORY_MODULES "" CACHE INTERNAL "")
# Programs a module runs, beside the modules.
set(PENDRIMORY_MODULE_PROGRAMS "" CACHE INTERNAL "")
function(pendrimory_module target)
    add_library(${target} MODULE ${ARGN})
    target_include_directories(${target} PRIVATE "${PENDRIMORY_MODULE_INCLUDE_ROOT}")
    pendrimory_warnings(${target})
    set_target_properties(${target} PROPERTIES PREFIX "lib" LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
    set(PENDRIMORY_MODULES ${PENDRIMORY_MODULES} ${target} CACHE INTERNAL "")
endfunction()

# Movie stills (libav opens, decodes and scales the pictures of movies) and camera raw files
# (the preview the camera stored, through libraw).
pkg_check_modules(PENDRIMORY_LIBAV REQUIRED IMPORTED_TARGET GLOBAL libavformat libavcodec libswscale libavutil)
pkg_check_modules(PENDRIMORY_RAW REQUIRED IMPORTED_TARGET GLOBAL libraw_r)
add_subdirectory(multimedia/mediamodule)
# Movies and sounds played through Qt Multimedia; PDF pages drawn by Qt's PDF module.
add_subdirectory(multimedia/playermodule)
add_subdirectory(multimedia/pdfmodule)
# Lossless JPEG transformation in this process (the TurboJPEG transform and libjpeg's coefficient
# interface); JPEG 2000 pictures through OpenJPEG.
add_subdirectory(multimedia/jpegtransformmodule)
add_subdirectory(multimedia/jpeg2000module)
