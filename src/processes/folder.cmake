# Owner and mode changes: the rules shared with the privileged helper pendrimory-setperm.
add_subdirectory(processes/setperm)
list(APPEND folder_libraries pendrimory_setperm_rules)
