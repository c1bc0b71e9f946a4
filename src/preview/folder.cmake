# Movies and sounds play through Qt Multimedia, shown in a video widget; PDF pages are drawn by
# Qt's PDF module.
find_package(Qt6 REQUIRED COMPONENTS Multimedia MultimediaWidgets Pdf)
list(APPEND folder_libraries Qt6::Multimedia Qt6::MultimediaWidgets Qt6::Pdf)

# Our own picture formats are a static Qt image plugin: its metadata compiles into its own
# source, which must see QT_STATICPLUGIN before any Qt header, so it stays out of the batches.
set_source_files_properties("${CMAKE_CURRENT_SOURCE_DIR}/preview/OwnImageFormats.cpp" PROPERTIES
    COMPILE_DEFINITIONS QT_STATICPLUGIN SKIP_UNITY_BUILD_INCLUSION ON)
