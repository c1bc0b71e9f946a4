# Warnings for our own targets; errors in CI (PENDRIMORY_WERROR).
function(pendrimory_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(PENDRIMORY_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
