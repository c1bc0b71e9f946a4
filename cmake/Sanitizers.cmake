if(PENDRIMORY_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# ThreadSanitizer cannot share a build with AddressSanitizer: a build of its own, in which only
# the tests of the floors that start threads are made (scripts/test runs it after the others).
option(PENDRIMORY_TSAN "Build the tests that touch threads with ThreadSanitizer (alone)" OFF)
set(PENDRIMORY_TSAN_TESTS infolist text hex CACHE STRING "Test folders built under ThreadSanitizer")
if(PENDRIMORY_TSAN)
    if(PENDRIMORY_SANITIZE)
        message(FATAL_ERROR "PENDRIMORY_TSAN and PENDRIMORY_SANITIZE need builds of their own")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
