# Printing goes through the print module (text/PrintModule), loaded with the first print.
set(PENDRIMORY_PRINT_MODULE_INCLUDE_ROOT "${floor_root}")
add_subdirectory(text/printmodule)
