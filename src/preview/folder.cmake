# PDF pages are drawn by Qt's PDF module.
find_package(Qt6 REQUIRED COMPONENTS Pdf)
list(APPEND folder_libraries Qt6::Pdf)
