# Test-time half of GTestSuites.cmake: asks a test program for its tests and
# writes their add_test lines into MERIDIAN_SUITE_LIST: one per suite for
# the display tests (each starts the whole program and runs for long), one
# per few suites for the rest (see _suites_per_process).
#
# In:  MERIDIAN_SUITE_PROGRAM, MERIDIAN_SUITE_LIST, MERIDIAN_SUITE_WORKDIR,
#      MERIDIAN_SUITE_LABELS, MERIDIAN_SUITE_ENVIRONMENT (both ;-lists),
#      MERIDIAN_SUITES_PER_PROCESS, MERIDIAN_TESTS_APART (when true, a suite
#      of several tests runs one test a process, each an entry of its own).
# Out: the list sets MERIDIAN_SUITE_ENTRIES to the names of its entries.

# One ctest entry: the program run with a test filter.
macro(_meridian_suite_entry name filter)
  list(APPEND _entries "${name}")
  string(APPEND _lines
    "add_test([==[${name}]==] [==[${MERIDIAN_SUITE_PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES\n"
    "  WORKING_DIRECTORY [==[${MERIDIAN_SUITE_WORKDIR}]==]\n"
    "  LABELS [==[${MERIDIAN_SUITE_LABELS}]==]\n"
    "  ENVIRONMENT [==[${MERIDIAN_SUITE_ENVIRONMENT}]==])\n")
endmacro()

# An entry that stands for the program's tests when they cannot be listed:
# it carries their labels, so that a run of a label the program's tests
# carry fails rather than passes without them.
macro(_meridian_failing_entry name)
  string(APPEND _lines
    "add_test([==[${name}]==] [==[${MERIDIAN_SUITE_PROGRAM}]==] ${ARGN})\n"
    "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${MERIDIAN_SUITE_LABELS}]==])\n")
endmacro()

get_filename_component(_program_name "${MERIDIAN_SUITE_PROGRAM}" NAME)
set(_lines "")
set(_entries "")
set(_suites "")
if(NOT EXISTS "${MERIDIAN_SUITE_PROGRAM}")
  # Not built: one test that fails and says so, rather than no tests.
  _meridian_failing_entry("${_program_name}.not-built")
else()
  execute_process(
    COMMAND "${MERIDIAN_SUITE_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${MERIDIAN_SUITE_WORKDIR}"
    OUTPUT_VARIABLE _listing
    ERROR_VARIABLE _errors
    RESULT_VARIABLE _result
    TIMEOUT 60)
  if(NOT _result EQUAL 0)
    message(WARNING "${_program_name} --gtest_list_tests failed (${_result}): ${_errors}")
    # A test that runs the listing again: it fails and ctest shows why.
    _meridian_failing_entry("${_program_name}.list-failed" --gtest_list_tests)
  else()
    # Suite lines start in the first column ("Suite." or, for typed and
    # value-parameterised suites, "Prefix/Suite/0.  # TypeParam = int");
    # test lines are indented.
    string(REPLACE "\n" ";" _listing "${_listing}")
    set(_suite "")
    foreach(_line IN LISTS _listing)
      if(_line MATCHES "^[A-Za-z_]")
        string(REGEX REPLACE "#.*" "" _suite "${_line}")
        string(STRIP "${_suite}" _suite)
        # Other lines in the first column (gtest_main's "Running main() from
        # ..." greeting) name no suite.
        if(NOT _suite MATCHES "^[A-Za-z_][A-Za-z0-9_/]*\\.$")
          set(_suite "")
          continue()
        endif()
        string(REGEX REPLACE "\\.$" "" _suite "${_suite}")
        if(_suite MATCHES "(^|/)DISABLED_")
          set(_suite "")
          continue()
        endif()
        list(APPEND _suites "${_suite}")
        set(_tests_of_${_suite} "")
      elseif(NOT _suite STREQUAL "" AND _line MATCHES "^  [A-Za-z_]")
        # A test of the suite above ("  Test" or "  Test/Param  # GetParam() = ...").
        string(REGEX REPLACE "#.*" "" _test "${_line}")
        string(STRIP "${_test}" _test)
        if(NOT _test MATCHES "(^|/)DISABLED_")
          list(APPEND _tests_of_${_suite} "${_test}")
        endif()
      endif()
    endforeach()
    # A sanitized test program of this size takes one to two seconds of CPU
    # to start and end (the loader, the shadow memory, the leak check at
    # exit) while most suites run for a fraction of that, so the suites of
    # the unit-test programs share a process a few at a time. The test's
    # name lists its suites, so `ctest -R <Suite>` still finds a suite.
    set(_suites_per_process ${MERIDIAN_SUITES_PER_PROCESS})
    # The damaged-data suites start a scene on a damaged copy of the demo
    # data once for every file and damage they try (dozens of starts of a
    # minute or more on a busy machine), and the demo data's own suites
    # write the whole demo data set once a test (several seconds each on a
    # busy machine; together they made one batch run past a minute): each
    # runs in a process of its own, so that its batch's time is its own and
    # no batch adds another long suite to it. The reverbs' suites run
    # seconds of eight-channel tail through every extreme setting (over half
    # a minute together in a sanitized build, four times that beside a busy
    # machine's other work): each runs alone too. So do the suites that row
    # the demo's race headless (DemoRace..., after any parameter prefix):
    # each race loads the race's pictures afresh, half a second of CPU, and
    # a suite rows up to a dozen races (all of them in one batch took the
    # batch past its limit beside a busy machine). A display test program
    # runs each suite alone already, and splits a demo walk's suite into its
    # tests (below): none of this applies to it.
    set(_alone_pattern "DamagedDataTest$|^DemoData|ReverbTest$|(^|/)DemoRace")
    set(_alone "")
    if(NOT MERIDIAN_SUITES_PER_PROCESS EQUAL 1)
      foreach(_suite IN LISTS _suites)
        if(_suite MATCHES "${_alone_pattern}")
          list(APPEND _alone "${_suite}")
        endif()
      endforeach()
    endif()
    foreach(_suite IN LISTS _alone)
      list(REMOVE_ITEM _suites "${_suite}")
      _meridian_suite_entry("${_suite}" "${_suite}.*")
    endforeach()
    # The demo's walks (display suites named Demo..., after a parameter
    # prefix) play the whole game for a minute or more a test: a suite of
    # several runs each test apart, so that one entry's time is one walk's
    # and the walks spread over the cores. A suite of one test keeps the
    # suite's name. Other suites keep their tests in one process: the
    # program-start tests look for the error box by its title on the shared
    # display, so two of them side by side would close each other's box.
    if(MERIDIAN_TESTS_APART)
      set(_apart "")
      foreach(_suite IN LISTS _suites)
        list(LENGTH _tests_of_${_suite} _test_count)
        if(_test_count GREATER 1 AND _suite MATCHES "(^|/)Demo")
          list(APPEND _apart "${_suite}")
        endif()
      endforeach()
      foreach(_suite IN LISTS _apart)
        list(REMOVE_ITEM _suites "${_suite}")
        foreach(_test IN LISTS _tests_of_${_suite})
          _meridian_suite_entry("${_suite}.${_test}" "${_suite}.${_test}")
        endforeach()
      endforeach()
    endif()
    set(_batch "")
    list(LENGTH _suites _count)
    set(_index 0)
    foreach(_suite IN LISTS _suites)
      list(APPEND _batch "${_suite}")
      math(EXPR _index "${_index} + 1")
      list(LENGTH _batch _batch_size)
      if(_batch_size EQUAL _suites_per_process OR _index EQUAL _count)
        string(JOIN "+" _name ${_batch})
        list(TRANSFORM _batch APPEND ".*")
        string(JOIN ":" _filter ${_batch})
        _meridian_suite_entry("${_name}" "${_filter}")
        set(_batch "")
      endif()
    endforeach()
  endif()
endif()
# The names of the entries, for limits set on them (meridian_gtest_limits).
string(APPEND _lines "set(MERIDIAN_SUITE_ENTRIES")
foreach(_entry IN LISTS _entries)
  string(APPEND _lines " [==[${_entry}]==]")
endforeach()
string(APPEND _lines ")\n")
file(WRITE "${MERIDIAN_SUITE_LIST}" "${_lines}")
