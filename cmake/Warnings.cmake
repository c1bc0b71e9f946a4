# Warnings for our own targets; errors in CI (PENDRIMORY_WERROR).
function(pendrimory_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    # clang alone also flags capturing a constant it could read uncaptured (commands/CButton.cpp).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        target_compile_options(${target} PRIVATE -Wno-unused-lambda-capture)
    endif()
    if(PENDRIMORY_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
