# Registers the GoogleTest programs with ctest a few test suites at a time.
#
# A unit-test program is started once per few suites (SUITES_PER_PROCESS,
# --gtest_filter=<Suite>.*:<Suite>.*...), a display-test program once per
# suite (or, for TESTS_APART, once per test of a suite of several),
# instead of once per test: a sanitized test program costs one to
# two seconds of CPU to start and end (the loader, mapping its shadow
# memory, the leak check at exit), which over hundreds of short suites was
# most of the suite's time. A failing batch prints the names of its failing
# tests; the batch's ctest name joins its suites' names with "+".
#
# Runs in two places:
#   - at configure time, meridian_gtest_suites(<target> ...) writes a small
#     file that ctest includes before it runs anything;
#   - at test time, that file lists the program's suites when the program
#     (or the listing script, or the file itself) is newer than the last
#     list, and includes the list.

function(meridian_gtest_suites target)
  cmake_parse_arguments(ARG "TESTS_APART" "WORKING_DIRECTORY;SUITES_PER_PROCESS" "LABELS;ENVIRONMENT" ${ARGN})
  if(NOT ARG_SUITES_PER_PROCESS)
    set(ARG_SUITES_PER_PROCESS 1)
  endif()
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(MERIDIAN_SUITE_PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(MERIDIAN_SUITE_LIST [==[${list_file}]==])
if(NOT EXISTS \"\${MERIDIAN_SUITE_LIST}\" OR \"\${MERIDIAN_SUITE_PROGRAM}\" IS_NEWER_THAN \"\${MERIDIAN_SUITE_LIST}\"
   OR \"\${CMAKE_CURRENT_LIST_FILE}\" IS_NEWER_THAN \"\${MERIDIAN_SUITE_LIST}\"
   OR [==[${PROJECT_SOURCE_DIR}/cmake/GTestSuiteList.cmake]==] IS_NEWER_THAN \"\${MERIDIAN_SUITE_LIST}\")
  set(MERIDIAN_SUITE_WORKDIR [==[${ARG_WORKING_DIRECTORY}]==])
  set(MERIDIAN_SUITE_LABELS [==[${ARG_LABELS}]==])
  set(MERIDIAN_SUITE_ENVIRONMENT [==[${ARG_ENVIRONMENT}]==])
  set(MERIDIAN_SUITES_PER_PROCESS ${ARG_SUITES_PER_PROCESS})
  set(MERIDIAN_TESTS_APART ${ARG_TESTS_APART})
  include([==[${PROJECT_SOURCE_DIR}/cmake/GTestSuiteList.cmake]==])
endif()
include(\"\${MERIDIAN_SUITE_LIST}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
