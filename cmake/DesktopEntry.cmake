# Run by the install: writes the program's desktop entry, its Exec naming the installed program
# by its full path, so the desktop's menu starts it whatever PATH the session has. In:
# PENDRIMORY_ENTRY_TEMPLATE, PENDRIMORY_ENTRY_PROGRAM (the program's path on the installed
# system), PENDRIMORY_ENTRY_FILE (where the entry goes, DESTDIR included).
set(path "${PENDRIMORY_ENTRY_PROGRAM}")
if(path MATCHES "[\n\r]")
    message(FATAL_ERROR "The program's path holds a line break, which a desktop entry cannot hold: ${path}")
endif()
# The path is one quoted argument: a backslash, double quote, backquote or dollar sign in it is
# escaped with a backslash; then the entry's string escape doubles every backslash, and a
# percent sign is doubled so it is no field code.
string(REPLACE "\\" "\\\\" path "${path}")
string(REPLACE "\"" "\\\"" path "${path}")
string(REPLACE "`" "\\`" path "${path}")
string(REPLACE "$" "\\$" path "${path}")
string(REPLACE "\\" "\\\\" path "${path}")
string(REPLACE "%" "%%" path "${path}")
set(PENDRIMORY_ENTRY_EXEC "\"${path}\"")
configure_file("${PENDRIMORY_ENTRY_TEMPLATE}" "${PENDRIMORY_ENTRY_FILE}" @ONLY)
message(STATUS "Installing: ${PENDRIMORY_ENTRY_FILE}")

# A theme folder with an icon cache is looked up through the cache alone: one the new icon is
# missing from is made again (a folder without a cache is read directly).
get_filename_component(prefix_theme "${PENDRIMORY_ENTRY_FILE}/../../icons/hicolor" ABSOLUTE)
find_program(icon_cache_tool gtk-update-icon-cache)
if(EXISTS "${prefix_theme}/icon-theme.cache" AND icon_cache_tool)
    execute_process(COMMAND "${icon_cache_tool}" --quiet --force --ignore-theme-index "${prefix_theme}")
endif()
