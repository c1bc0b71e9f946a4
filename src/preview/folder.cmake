# Our own picture formats are a static Qt image plugin: its metadata compiles into its own
# source, which must see QT_STATICPLUGIN before any Qt header, so it stays out of the batches.
set_source_files_properties("${CMAKE_CURRENT_SOURCE_DIR}/preview/OwnImageFormats.cpp" PROPERTIES
    COMPILE_DEFINITIONS QT_STATICPLUGIN SKIP_UNITY_BUILD_INCLUSION ON)
