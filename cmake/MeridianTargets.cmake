# Helpers that give every folder the same shape of targets.
#
#   meridian_folder_library(<folder> [DEPS <targets>...] [EXCLUDE <regex>...])
#     One static library, meridian_<folder>, from every .cpp under <folder>/.
#     Include paths are rooted at the source tree: #include "core/MsgData.h".
#
#   meridian_folder_tests(<folder> [GL_TESTS_APART] [DEPS <targets>...])
#     From tests/<folder>/: one GoogleTest executable test_<folder> of every
#     *.cpp under the folder and its subfolders but gl/ (ctest label
#     <folder>), and one more, test_<folder>_gl, of every *.cpp under
#     tests/<folder>/gl/ (label gl; these need a display and run under
#     Xvfb). ctest runs each program once per test suite (GTestSuites.cmake).
#
#   meridian_fuzz_targets(<folder> [DEPS <targets>...])
#     From tests/fuzz/<folder>/: every <Name>Fuzz.cpp defines
#     LLVMFuzzerTestOneInput. The fuzz build links each with libFuzzer, a
#     program fuzz_<folder>_<Name> per harness. Every other build collects
#     them for meridian_fuzz_replay_program(). Harnesses may include the
#     header-only helpers tests/support/ScriptAssembler.h, FuzzCorpus.h,
#     FuzzFileSet.h, MemoryBankStandIn.h and StreamingBankStandIn.h, and
#     tests/fuzz/SystemLibraryLeaks.h, which need nothing linked
#     beyond the folder's library. Undefined behaviour stops every harness
#     (tests/fuzz/UndefinedBehaviourProbe.cpp checks it).
#
#   meridian_fuzz_replay_program()
#     Called once every folder's harnesses are collected (not in the fuzz
#     build): one program, fuzz_replay, holds every harness under its own
#     name (<folder>/<Name>) and replays the ones named on its command line
#     over their seed corpora (tests/fuzz/ReplayMain.cpp). ctest runs it
#     once per folder, as fuzz.<folder>, over each harness's
#     tests/fuzz/<folder>/corpus/<Name>/; its output names the harness
#     that fails.
#
#   meridian_folder_bench(<folder> [DEPS <targets>...])
#     From bench/<folder>/ and its subfolders: one Google Benchmark program
#     bench_<folder>, with bench/common/ (the counting operator new) in each.

include("${CMAKE_CURRENT_LIST_DIR}/GTestSuites.cmake")

# Suites of a unit-test program that ctest runs in one process. Starting
# and ending a sanitized test program costs one to two seconds of CPU; at
# twelve most programs' longest entry grows by a few seconds (an entry is
# long where one suite is, whatever its company) while the suite starts
# about half as many processes as at six.
set(MERIDIAN_SUITES_PER_PROCESS 12)

function(meridian_folder_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/${folder}/*.cpp" "${PROJECT_SOURCE_DIR}/${folder}/*.c")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    return()  # the folder has no code yet
  endif()
  add_library(meridian_${folder} STATIC ${sources})
  target_include_directories(meridian_${folder} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(meridian_${folder} PUBLIC meridian_flags ${ARG_DEPS})
endfunction()

# Compile flags of a test or fuzz-replay program. (Linking them without
# PIE would save about half a second of CPU a start, but LeakSanitizer's
# tracer then crashed now and then at a display test's exit.)
function(_meridian_test_program_flags target)
  if(MERIDIAN_TEST_OPTIMIZE)
    target_compile_options(${target} PRIVATE ${MERIDIAN_TEST_OPTIMIZE})
  endif()
endfunction()

function(_meridian_gtest_exe name labels dir deps tests_apart)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT labels STREQUAL "gl")
    # The display tests under gl/ are a program of their own.
    list(FILTER sources EXCLUDE REGEX "/gl/[^/]*$")
  endif()
  if(NOT sources)
    return()
  endif()
  find_package(GTest REQUIRED)
  add_executable(${name} ${sources} "${PROJECT_SOURCE_DIR}/tests/support/leak/LeakSuppressions.cpp")
  target_link_libraries(${name} PRIVATE ${deps} GTest::gtest GTest::gmock GTest::gtest_main)
  _meridian_test_program_flags(${name})
  if(MERIDIAN_TEST_UNITY_BATCH_SIZE)
    set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${MERIDIAN_TEST_UNITY_BATCH_SIZE})
  endif()
  if(TARGET meridian_test_support)
    target_link_libraries(${name} PRIVATE meridian_test_support)
  endif()
  # Saved games, settings and caches a test writes stay in the build folder,
  # never in the developer's own home.
  set(test_home "${PROJECT_BINARY_DIR}/test-home")
  file(MAKE_DIRECTORY "${test_home}")
  set(environment "MERIDIAN_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "HOME=${test_home}"
                  "XDG_DATA_HOME=${test_home}/.local/share" "XDG_CONFIG_HOME=${test_home}/.config"
                  "XDG_CACHE_HOME=${test_home}/.cache")
  if(labels STREQUAL "gl")
    # The software GL driver keeps its worker threads alive until the process
    # ends; LeakSanitizer's exit check then stops them mid-exit and its tracer
    # now and then crashes. Rasterising on the calling thread leaves only the
    # main thread at exit and costs no time on the two cores CI has.
    list(APPEND environment "LP_NUM_THREADS=0")
  endif()
  # A display test starts the whole program and runs long: one suite a
  # process, so the suite spreads over the cores.
  set(suites_per_process ${MERIDIAN_SUITES_PER_PROCESS})
  if(labels STREQUAL "gl")
    set(suites_per_process 1)
  endif()
  set(apart "")
  if(tests_apart)
    set(apart TESTS_APART)
  endif()
  meridian_gtest_suites(${name}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    LABELS ${labels}
    ENVIRONMENT ${environment}
    SUITES_PER_PROCESS ${suites_per_process}
    ${apart})
endfunction()

# GL_TESTS_APART: the folder's display tests of the demo (suites named
# Demo...) play the whole program, a minute or more a test; each test of
# such a suite of several is a ctest entry of its own.
function(meridian_folder_tests folder)
  cmake_parse_arguments(ARG "GL_TESTS_APART" "" "DEPS" ${ARGN})
  set(deps ${ARG_DEPS})
  if(TARGET meridian_${folder})
    list(PREPEND deps meridian_${folder})
  endif()
  _meridian_gtest_exe(test_${folder} "${folder}"
    "${PROJECT_SOURCE_DIR}/tests/${folder}" "${deps}" FALSE)
  _meridian_gtest_exe(test_${folder}_gl "gl"
    "${PROJECT_SOURCE_DIR}/tests/${folder}/gl" "${deps}" ${ARG_GL_TESTS_APART})
endfunction()

function(meridian_fuzz_targets folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(deps ${ARG_DEPS})
  if(TARGET meridian_${folder})
    list(PREPEND deps meridian_${folder})
  endif()
  file(GLOB harnesses CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/fuzz/${folder}/*Fuzz.cpp")
  foreach(harness IN LISTS harnesses)
    get_filename_component(name "${harness}" NAME_WE)
    if(MERIDIAN_FUZZ)
      set(target fuzz_${folder}_${name})
      add_executable(${target} "${harness}")
      target_link_libraries(${target} PRIVATE ${deps} meridian_flags)
      target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    else()
      set_property(GLOBAL APPEND PROPERTY MERIDIAN_FUZZ_HARNESSES "${folder}/${name}")
      set_property(GLOBAL PROPERTY MERIDIAN_FUZZ_SOURCE_${folder}_${name} "${harness}")
    endif()
  endforeach()
  if(NOT MERIDIAN_FUZZ AND harnesses)
    set_property(GLOBAL APPEND PROPERTY MERIDIAN_FUZZ_REPLAY_DEPS ${deps})
  endif()
endfunction()

# Each harness keeps its libFuzzer entry point in its source; here it is
# compiled under a name of its own (meridian_fuzz_<folder>_<Name>), so
# that many fit in one program, and a generated table maps "<folder>/<Name>"
# to it. A source with a definition of its own compiles alone, outside the
# unity batches, as the one-harness programs did.
function(meridian_fuzz_replay_program)
  get_property(harnesses GLOBAL PROPERTY MERIDIAN_FUZZ_HARNESSES)
  get_property(deps GLOBAL PROPERTY MERIDIAN_FUZZ_REPLAY_DEPS)
  if(NOT harnesses)
    return()
  endif()
  list(REMOVE_DUPLICATES deps)
  set(sources "")
  set(declarations "")
  set(rows "")
  set(folders "")
  foreach(harness IN LISTS harnesses)
    string(REPLACE "/" "_" symbol "meridian_fuzz_${harness}")
    string(REPLACE "/" "_" key "${harness}")
    get_property(source GLOBAL PROPERTY MERIDIAN_FUZZ_SOURCE_${key})
    set_source_files_properties("${source}" PROPERTIES
      COMPILE_DEFINITIONS "LLVMFuzzerTestOneInput=${symbol}" SKIP_UNITY_BUILD_INCLUSION ON)
    list(APPEND sources "${source}")
    string(APPEND declarations "extern \"C\" int ${symbol}(const uint8_t* data, size_t size);\n")
    string(APPEND rows "    {\"${harness}\", &${symbol}},\n")
    string(REGEX REPLACE "/.*" "" folder "${harness}")
    string(REGEX REPLACE ".*/" "" name "${harness}")
    list(APPEND folders "${folder}")
    list(APPEND corpora_${folder}
      "${harness}=${PROJECT_SOURCE_DIR}/tests/fuzz/${folder}/corpus/${name}")
  endforeach()
  # The probe that shows undefined behaviour stops a replay (see below).
  if(MERIDIAN_SANITIZE)
    set(probe "${PROJECT_SOURCE_DIR}/tests/fuzz/UndefinedBehaviourProbe.cpp")
    set_source_files_properties("${probe}" PROPERTIES
      COMPILE_DEFINITIONS "LLVMFuzzerTestOneInput=meridian_fuzz_probe" SKIP_UNITY_BUILD_INCLUSION ON)
    list(APPEND sources "${probe}")
    string(APPEND declarations "extern \"C\" int meridian_fuzz_probe(const uint8_t* data, size_t size);\n")
    string(APPEND rows "    {\"probe/UndefinedBehaviour\", &meridian_fuzz_probe},\n")
  endif()
  set(table "${CMAKE_CURRENT_BINARY_DIR}/FuzzReplayTargets.cpp")
  file(CONFIGURE OUTPUT "${table}" @ONLY CONTENT
"// Written by cmake/MeridianTargets.cmake: every harness fuzz_replay holds.
#include <cstddef>
#include <cstdint>

#include \"tests/fuzz/ReplayTargets.h\"

@declarations@
namespace fuzzreplay {

std::span<const Target> targets() {
  static const Target all[] = {
@rows@  };
  return all;
}

}  // namespace fuzzreplay
")
  add_executable(fuzz_replay "${PROJECT_SOURCE_DIR}/tests/fuzz/ReplayMain.cpp" "${table}" ${sources})
  target_include_directories(fuzz_replay PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(fuzz_replay PRIVATE ${deps} meridian_flags)
  _meridian_test_program_flags(fuzz_replay)
  list(REMOVE_DUPLICATES folders)
  foreach(folder IN LISTS folders)
    add_test(NAME fuzz.${folder} COMMAND fuzz_replay ${corpora_${folder}})
    # Undefined behaviour fails the replay even in a build that could recover.
    set_tests_properties(fuzz.${folder} PROPERTIES LABELS "fuzz;${folder}"
      ENVIRONMENT "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
  endforeach()
endfunction()

# The fixture builders of tests/support/ as one library, for tests and
# benchmarks alike. Created once; links every folder library and the demo
# data writer.
function(meridian_test_support_library)
  if(TARGET meridian_test_support)
    return()
  endif()
  file(GLOB support_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/support/*.cpp")
  if(NOT support_sources)
    return()
  endif()
  add_library(meridian_test_support STATIC ${support_sources})
  target_include_directories(meridian_test_support PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(meridian_test_support PUBLIC meridian_flags)
  if(MERIDIAN_TEST_OPTIMIZE)
    target_compile_options(meridian_test_support PRIVATE ${MERIDIAN_TEST_OPTIMIZE})
  endif()
  foreach(folder IN LISTS MERIDIAN_FOLDERS)
    if(TARGET meridian_${folder})
      target_link_libraries(meridian_test_support PUBLIC meridian_${folder})
    endif()
  endforeach()
  # The demo data writer of tools/demodata, for the display tests.
  if(TARGET meridian_demodata)
    target_link_libraries(meridian_test_support PUBLIC meridian_demodata)
  endif()
endfunction()

function(meridian_folder_bench folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/bench/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  find_package(benchmark REQUIRED)
  # Every program counts its allocations (bench/common/AllocationCounter.h).
  file(GLOB common_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/bench/common/*.cpp")
  add_executable(bench_${folder} ${sources} ${common_sources})
  target_link_libraries(bench_${folder} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  if(TARGET meridian_${folder})
    target_link_libraries(bench_${folder} PRIVATE meridian_${folder})
  endif()
  if(TARGET meridian_test_support)
    target_link_libraries(bench_${folder} PRIVATE meridian_test_support)
  endif()
endfunction()
