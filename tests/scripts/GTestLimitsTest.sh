#!/usr/bin/env bash
# meridian_gtest_limits on a stand-in project: a folder whose "test
# program" (a script that lists two suites, Alpha and Beta, and passes)
# gives Alpha a limit of its own. Every name matching an entry: the limit
# is set and the suite passes. One name matching none (a test renamed):
# ctest warns, and the entry limits.walks fails naming it. A second program
# of the folder not built, the name that matches none being its entry's:
# one line says the limits are not checked and names the program, and no
# limits.walks entry fails; the program's not-built entry carries the
# folder's label, so a run of that label fails.
set -euo pipefail
cmake_dir="$1"
cmake="$2"
ctest="$3"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
project="$tmp/project"
mkdir -p "$project/walks"
cat > "$project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(limits_stand_in NONE)
enable_testing()
include("$cmake_dir/GTestSuites.cmake")
add_subdirectory(walks)
CMAKE
cat > "$project/walks/CMakeLists.txt" <<'CMAKE'
add_executable(stand_in IMPORTED)
set_target_properties(stand_in PROPERTIES IMPORTED_LOCATION "${CMAKE_CURRENT_SOURCE_DIR}/program.sh")
meridian_gtest_suites(stand_in WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" LABELS stand)
if(MISSING_PROGRAM)
  add_executable(stand_in_gl IMPORTED)
  set_target_properties(stand_in_gl PROPERTIES IMPORTED_LOCATION "${CMAKE_CURRENT_SOURCE_DIR}/not-built")
  meridian_gtest_suites(stand_in_gl WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" LABELS stand)
endif()
meridian_gtest_limits(LABELS stand ENTRIES "Alpha 77 5" ${EXTRA_LIMIT})
CMAKE
printf '#!/bin/sh\nif [ "$1" = --gtest_list_tests ]; then printf "Alpha.\\n  One\\nBeta.\\n  Two\\n"; fi\nexit 0\n' \
  > "$project/walks/program.sh"
chmod +x "$project/walks/program.sh"

failures=0
fail() {
  printf '%s\n%s\n' "$1" "$2"
  failures=$((failures + 1))
}

# run NAME EXTRA_LIMIT [MISSING_PROGRAM]: configures the stand-in with the
# extra limit row (and the program not built) and runs its suite; sets
# status, out and alpha.
run() {
  local build="$tmp/build-$1"
  "$cmake" -S "$project" -B "$build" "-DEXTRA_LIMIT=$2" "-DMISSING_PROGRAM=${3:-OFF}" > /dev/null
  status=0
  out="$("$ctest" --test-dir "$build" --output-on-failure 2>&1)" || status=$?
  # Alpha's properties, from the entry list as ctest reads it.
  alpha="$("$ctest" --test-dir "$build" --show-only=json-v1 2> /dev/null | tr -d ' \n' |
    sed 's/.*"name":"Alpha","properties"://; s/},{"command".*//')"
}

run matched ""
[ "$status" = 0 ] || fail "every name matched: the suite failed" "$out"
case "$out" in *limits*) fail "every name matched: a limits entry ran" "$out" ;; esac
printf '%s' "$alpha" | grep -q '"name":"TIMEOUT","value":77' || fail "Alpha's limit was not set" "$alpha"

run unmatched "Gamma 88 5"
[ "$status" != 0 ] || fail "a name matching no entry: the suite passed" "$out"
printf '%s' "$out" | grep -q 'Warning' || fail "a name matching no entry: no warning" "$out"
printf '%s' "$out" | grep -q 'limits\.walks .*Failed' || fail "a name matching no entry: limits.walks did not fail" "$out"
printf '%s' "$out" | grep -q 'name no ctest entry.*: Gamma$' || fail "the failure does not name Gamma" "$out"
printf '%s' "$alpha" | grep -q '"name":"TIMEOUT","value":77' || fail "Alpha lost its limit beside Gamma" "$alpha"

run not_built "Gamma 88 5" ON
printf '%s' "$out" | grep -q 'Warning' && fail "a program not built: a warning" "$out"
printf '%s' "$out" | grep -q 'Test *#[0-9]*: limits\.walks' && fail "a program not built: limits.walks ran" "$out"
[ "$(printf '%s\n' "$out" | grep -c 'not checked')" = 1 ] || fail "a program not built: not one line saying so" "$out"
printf '%s' "$out" | grep -q '^limits\.walks: .*walks/CMakeLists.txt not checked; test program not built: stand_in_gl$' ||
  fail "the line does not name the program not built" "$out"
printf '%s' "$out" | grep -q 'Test *#[0-9]*: Alpha .*Passed' || fail "a program not built: Alpha did not pass" "$out"
printf '%s' "$alpha" | grep -q '"name":"TIMEOUT","value":77' || fail "Alpha lost its limit beside a program not built" "$alpha"
labelled="$("$ctest" --test-dir "$tmp/build-not_built" -L stand --output-on-failure 2>&1)" && status=0 || status=$?
[ "$status" != 0 ] || fail "a program not built: a run of its label passed" "$labelled"
printf '%s' "$labelled" | grep -q 'Test *#[0-9]*: not-built\.not-built .*Not Run' ||
  fail "a program not built: its entry is not in a run of its label" "$labelled"

[ "$failures" = 0 ]
