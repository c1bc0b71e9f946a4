# Run by a test program's build (after it links): lists its test cases and writes one CTest test
# per test suite, which runs the suite's cases in one process. Starting a sanitized Qt program
# costs far more than most of its cases, so one process per case would spend the test run on
# starting programs. A case that fails still fails its suite, and the suite's output names it.
# With EACH_CASE, one CTest test per case instead (ThreadSanitizer: a process that still has the
# threads of earlier cases when Qt starts a child dies of the fork).
# In: PROGRAM, NAME_PREFIX, LABEL, LOCK (a resource the tests hold alone, or empty), WORKDIR,
# EACH_CASE, OUTPUT (the CTest file), FULL_STACKS (suites, separated by commas, whose leak
# reports take whole stacks through libraries built without frame pointers, as every x11
# suite's do: slower, but what Qt's D-Bus thread leaves behind can then be suppressed by its
# library). COSTS: a file of lines "test seconds" (tests/TestSeconds.txt).
execute_process(
    COMMAND "${PROGRAM}" --gtest_list_tests
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result
    TIMEOUT 60)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${errors}")
endif()

# The listing: "Suite." (or "Prefix/Suite/0.  # TypeParam = ...") on a line of its own, then its
# cases indented by two spaces.
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(properties "LABELS [==[${LABEL}]==] TIMEOUT 600 WORKING_DIRECTORY [==[${WORKDIR}]==]")
if(LOCK)
    string(APPEND properties " RESOURCE_LOCK [==[${LOCK}]==]")
endif()
set(script "")
set(count 0)
if(COSTS)
    file(STRINGS "${COSTS}" cost_lines REGEX "^[^#]")
    foreach(cost_line IN LISTS cost_lines)
        string(REGEX MATCH "^([^ ]+) ([0-9]+)$" matched "${cost_line}")
        if(matched)
            set("cost_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
        endif()
    endforeach()
endif()
# add(NAME FILTER): one CTest test running the cases the gtest filter names.
string(REPLACE "," ";" full_stacks "${FULL_STACKS}")
macro(add name filter)
    string(APPEND script
        "add_test([==[${NAME_PREFIX}${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
        "set_tests_properties([==[${NAME_PREFIX}${name}]==] PROPERTIES ${properties})\n")
    if(DEFINED "cost_${NAME_PREFIX}${name}")
        string(APPEND script
            "set_tests_properties([==[${NAME_PREFIX}${name}]==] PROPERTIES COST ${cost_${NAME_PREFIX}${name}})\n")
    endif()
    list(FIND full_stacks "${suite}" listed)
    if(LABEL STREQUAL "x11" OR listed GREATER_EQUAL 0)
        string(APPEND script
            "set_tests_properties([==[${NAME_PREFIX}${name}]==] PROPERTIES ENVIRONMENT ASAN_OPTIONS=fast_unwind_on_malloc=0)\n")
    endif()
    math(EXPR count "${count} + 1")
endmacro()
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
        set(suite "${CMAKE_MATCH_1}")
        if(NOT EACH_CASE)
            add("${suite}" "${suite}.*")
        endif()
    elseif(EACH_CASE AND line MATCHES "^  ([^ #]+)")
        add("${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}")
    endif()
endforeach()
if(count EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} lists no tests")
endif()
file(WRITE "${OUTPUT}" "${script}")
