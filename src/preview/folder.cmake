# Movies and sounds play through Qt Multimedia, shown in a video widget; PDF pages are drawn by
# Qt's PDF module.
find_package(Qt6 REQUIRED COMPONENTS Multimedia MultimediaWidgets Pdf)
list(APPEND folder_libraries Qt6::Multimedia Qt6::MultimediaWidgets Qt6::Pdf)
