# The built-in pictures, cursors and sound: a small host program draws them from the item table
# at build time, and rcc compiles them into the library.
set(artwork_source "${CMAKE_CURRENT_SOURCE_DIR}/resources")
set(artwork_dir "${CMAKE_CURRENT_BINARY_DIR}/artwork")
add_executable(pendrimory_artwork "${artwork_source}/generator/ArtworkGenerator.cpp")
target_include_directories(pendrimory_artwork PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
target_link_libraries(pendrimory_artwork PRIVATE Qt6::Gui)
set_target_properties(pendrimory_artwork PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
pendrimory_warnings(pendrimory_artwork)
file(GLOB artwork_overrides CONFIGURE_DEPENDS "${artwork_source}/artwork/*.png")
add_custom_command(
    OUTPUT "${artwork_dir}/project.qrc"
    BYPRODUCTS "${artwork_dir}/pendrimory.png"
    # Under ThreadSanitizer, Qt's own image threads would be reported: Qt is not built for it.
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 TSAN_OPTIONS=report_bugs=0
            $<TARGET_FILE:pendrimory_artwork> "${artwork_dir}" "${artwork_source}/artwork"
    DEPENDS pendrimory_artwork "${artwork_source}/ProjectItems.def" ${artwork_overrides}
    COMMENT "Drawing the built-in pictures, cursors and sound"
    VERBATIM)
add_custom_command(
    OUTPUT "${artwork_dir}/qrc_project.cpp"
    COMMAND $<TARGET_FILE:Qt6::rcc> --name project --output "${artwork_dir}/qrc_project.cpp"
            "${artwork_dir}/project.qrc"
    DEPENDS "${artwork_dir}/project.qrc"
    VERBATIM)
set_source_files_properties("${artwork_dir}/qrc_project.cpp" PROPERTIES GENERATED TRUE SKIP_AUTOGEN ON)
list(APPEND folder_sources "${artwork_dir}/qrc_project.cpp")

# The program's icon, at the one size its picture is drawn (ProjectItems.def), for the icon
# theme every desktop falls back to: the desktop entry and the file managers' actions name it.
include(GNUInstallDirs)
install(FILES "${artwork_dir}/pendrimory.png"
    DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/64x64/apps" COMPONENT desktop)
