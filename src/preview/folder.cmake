# Movies and sounds play through Qt Multimedia, shown in a video widget.
find_package(Qt6 REQUIRED COMPONENTS Multimedia MultimediaWidgets)
list(APPEND folder_libraries Qt6::Multimedia Qt6::MultimediaWidgets)
