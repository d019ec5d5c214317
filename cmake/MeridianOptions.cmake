# Compiler flags shared by every target of the project.

add_library(meridian_flags INTERFACE)
target_compile_options(meridian_flags INTERFACE
  -Wall -Wextra -Wpedantic
  $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>)
if(MERIDIAN_WERROR)
  target_compile_options(meridian_flags INTERFACE -Werror)
endif()

# Debug builds keep assertions; release builds define NDEBUG through CMake.
target_compile_definitions(meridian_flags INTERFACE $<$<CONFIG:Debug>:MERIDIAN_DEBUG=1>)

if(MERIDIAN_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_compile_options(meridian_flags INTERFACE ${_san})
  target_link_options(meridian_flags INTERFACE ${_san})
endif()

if(MERIDIAN_TSAN)
  set(_tsan -fsanitize=thread -fno-omit-frame-pointer)
  target_compile_options(meridian_flags INTERFACE ${_tsan})
  target_link_options(meridian_flags INTERFACE ${_tsan})
endif()

if(MERIDIAN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz build needs clang (use the 'fuzz' preset)")
  endif()
  # Every library is instrumented for coverage; only fuzz executables link the fuzzer main.
  # Undefined behaviour ends the run like a crash, so the fuzzer keeps the input.
  target_compile_options(meridian_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(meridian_flags INTERFACE -fsanitize=address,undefined)
endif()

# Unity builds: every library and test program compiles its sources in
# batches, one translation unit a batch, so that the standard library, the
# engine's headers and GoogleTest are parsed and instrumented once a batch
# rather than once a file. The ci, release and release-check presets turn
# them on (a cold build on a small machine, and a player's first
# scripts/play, is what they save); dev, tsan, bench and fuzz keep one
# compile command per source file for editors and tools. A source that
# forgets an include builds in a batch whose neighbour brings it in:
# scripts/check-alone compiles every file on its own. A source that cannot
# share a batch sets SKIP_UNITY_BUILD_INCLUSION.
option(MERIDIAN_UNITY_BUILD "Compile sources in batches (CMake unity builds)" OFF)
if(MERIDIAN_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
  # Test programs take twice as many sources a batch: what a test batch
  # parses (the standard library is most of it) and the GoogleTest and
  # standard templates it emits are the same for every source, so each
  # batch less saves all of that. Measured on the field's tests: 14% less
  # CPU than in batches of 16.
  set(MERIDIAN_TEST_UNITY_BATCH_SIZE 32)
  # A test fixture in an anonymous namespace with its tests outside it is
  # fine in a source file of its own; included into a batch, GCC takes the
  # source for a header and warns.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(meridian_flags INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
  endif()
endif()

# Test programs are most of a cold build (GoogleTest's macros expand to a
# lot of code), while the time the suite runs goes into the libraries they
# test. The ci preset compiles test programs and fuzz replays with -O0:
# with the sanitizers on, a test batch compiles in well under half the
# time it takes at -O1 (the instrumented code is what the optimiser
# chews on), and the suite runs no slower; the libraries keep -O2.
# Empty: the build type's flags for everything.
set(MERIDIAN_TEST_OPTIMIZE "" CACHE STRING
  "Optimisation flag for test and fuzz-replay programs only (for example -O0)")
