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
#     list, and includes the list. The names of the entries it adds are
#     kept, for the folder, in the variable _meridian_entries_variable names.
#
# meridian_gtest_limits([LABELS <labels>...] ENTRIES "<entry> <limit> <cost>"...)
#   gives entries listed at test time a limit (TIMEOUT, seconds) and a COST
#   of their own. Call it after the folder's tests are added. Since
#   set_tests_properties passes silently over a name that matches no entry,
#   a test renamed would lose its limit without a word: a name that matches
#   no entry of the folder makes ctest warn as it reads the lists and adds
#   the entry limits.<folder>, which fails naming it (labelled LABELS, so
#   that a run of those labels sees it too). Not an error in the file ctest
#   reads: that stops ctest before it runs any entry of any folder. While a
#   test program of the folder is not built (a build of other targets
#   only), its entries are not known, so names matching none cannot be
#   told from names of that program's entries: ctest prints one line that
#   the limits are not checked and which program is missing, and adds no
#   failing entry: the program's own <program>.not-built entry fails, and
#   carries the labels its tests would, so that a run of those labels
#   fails too.

# The listing script beside this file.
set(_meridian_suite_list_script "${CMAKE_CURRENT_LIST_DIR}/GTestSuiteList.cmake")

# The variable that holds the names of the folder's listed entries at test
# time (ctest's variables outlive the folder that set them), and the one
# that holds the names of the folder's test programs not built.
function(_meridian_entries_variable out)
  file(RELATIVE_PATH folder "${PROJECT_BINARY_DIR}" "${CMAKE_CURRENT_BINARY_DIR}")
  string(MAKE_C_IDENTIFIER "MERIDIAN_ENTRIES_${folder}" name)
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

function(_meridian_unbuilt_variable out)
  _meridian_entries_variable(entries)
  set(${out} "${entries}_UNBUILT" PARENT_SCOPE)
endfunction()

function(meridian_gtest_suites target)
  cmake_parse_arguments(ARG "TESTS_APART" "WORKING_DIRECTORY;SUITES_PER_PROCESS" "LABELS;ENVIRONMENT" ${ARGN})
  if(NOT ARG_SUITES_PER_PROCESS)
    set(ARG_SUITES_PER_PROCESS 1)
  endif()
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  _meridian_entries_variable(entries)
  _meridian_unbuilt_variable(unbuilt)
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(MERIDIAN_SUITE_PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(MERIDIAN_SUITE_LIST [==[${list_file}]==])
if(NOT EXISTS \"\${MERIDIAN_SUITE_LIST}\" OR \"\${MERIDIAN_SUITE_PROGRAM}\" IS_NEWER_THAN \"\${MERIDIAN_SUITE_LIST}\"
   OR \"\${CMAKE_CURRENT_LIST_FILE}\" IS_NEWER_THAN \"\${MERIDIAN_SUITE_LIST}\"
   OR [==[${_meridian_suite_list_script}]==] IS_NEWER_THAN \"\${MERIDIAN_SUITE_LIST}\")
  set(MERIDIAN_SUITE_WORKDIR [==[${ARG_WORKING_DIRECTORY}]==])
  set(MERIDIAN_SUITE_LABELS [==[${ARG_LABELS}]==])
  set(MERIDIAN_SUITE_ENVIRONMENT [==[${ARG_ENVIRONMENT}]==])
  set(MERIDIAN_SUITES_PER_PROCESS ${ARG_SUITES_PER_PROCESS})
  set(MERIDIAN_TESTS_APART ${ARG_TESTS_APART})
  include([==[${_meridian_suite_list_script}]==])
endif()
unset(MERIDIAN_SUITE_ENTRIES)
include(\"\${MERIDIAN_SUITE_LIST}\")
list(APPEND ${entries} \${MERIDIAN_SUITE_ENTRIES})
if(NOT EXISTS \"\${MERIDIAN_SUITE_PROGRAM}\")
  list(APPEND ${unbuilt} [==[${target}]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

function(meridian_gtest_limits)
  cmake_parse_arguments(ARG "" "" "LABELS;ENTRIES" ${ARGN})
  _meridian_entries_variable(entries)
  _meridian_unbuilt_variable(unbuilt)
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(check "limits.${folder}")
  if(folder STREQUAL "")
    set(folder ".")
    set(check "limits")
  endif()
  set(lines "set(_unmatched \"\")\n")
  foreach(row IN LISTS ARG_ENTRIES)
    separate_arguments(row)
    list(LENGTH row fields)
    if(NOT fields EQUAL 3)
      message(FATAL_ERROR "meridian_gtest_limits: \"${row}\" is not \"<entry> <limit> <cost>\"")
    endif()
    list(GET row 0 entry)
    list(GET row 1 limit)
    list(GET row 2 cost)
    string(APPEND lines
      "list(FIND ${entries} [==[${entry}]==] _at)\n"
      "if(_at EQUAL -1)\n"
      "  list(APPEND _unmatched [==[${entry}]==])\n"
      "else()\n"
      "  set_tests_properties([==[${entry}]==] PROPERTIES TIMEOUT ${limit} COST ${cost})\n"
      "endif()\n")
  endforeach()
  set(says "limits set in ${folder}/CMakeLists.txt name no ctest entry (a test renamed or gone?):")
  set(unchecked "${check}: limits set in ${folder}/CMakeLists.txt not checked; test program not built:")
  string(APPEND lines
    "if(_unmatched AND ${unbuilt})\n"
    "  string(JOIN \" \" _programs \${${unbuilt}})\n"
    "  message(NOTICE \"${unchecked} \${_programs}\")\n"
    "elseif(_unmatched)\n"
    "  string(JOIN \" \" _names \${_unmatched})\n"
    "  message(WARNING \"${says} \${_names}\")\n"
    "  add_test([==[${check}]==] [==[${CMAKE_COMMAND}]==] -E echo \"${says} \${_names}\")\n"
    "  set_tests_properties([==[${check}]==] PROPERTIES FAIL_REGULAR_EXPRESSION \"name no ctest entry\"\n"
    "    LABELS [==[${ARG_LABELS}]==])\n"
    "endif()\n")
  set(limits_file "${CMAKE_CURRENT_BINARY_DIR}/gtest_limits.cmake")
  file(WRITE "${limits_file}" "${lines}")
  # Read after the lists, which the folder's tests added before.
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${limits_file}")
endfunction()
