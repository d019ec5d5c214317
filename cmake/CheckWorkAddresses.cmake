# Fails when a source file names a place in the work memory outside the map.
#   cmake -DSOURCE_DIR=<tree> -DFOLDERS=<a,b,...>
#         -P CheckWorkAddresses.cmake
# Work memory is image 0x10000-0x2FFFF; its places are named once, in the
# region headers of core/map/. A constexpr line of any other .h/.cpp of the
# listed folders that sets a name to 0x1XXXX or 0x2XXXX, or a table whose
# first entry is such a place ("= {0x2E010, ..."), fails the check.
# 0x10000 itself is left alone: the code uses it as a 64 KB size, not a place.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" folders "${FOLDERS}")
set(exempt "core/map")

set(hex "[0-9A-Fa-f]")
set(address "0[xX][12]${hex}${hex}${hex}${hex}")
set(errors)
foreach(folder IN LISTS folders)
  if(folder IN_LIST exempt)
    continue()
  endif()
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    set(skip FALSE)
    foreach(dir IN LISTS exempt)
      if(source MATCHES "^${dir}/")
        set(skip TRUE)
      endif()
    endforeach()
    if(skip)
      continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "constexpr[^=;]*=[ \t]*{?[ \t]*${address}")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "constexpr[^=;]*=[ \t]*{?[ \t]*(${address})([^0-9A-Fa-f]|$)")
        continue()
      endif()
      if(CMAKE_MATCH_1 STREQUAL "0x10000")
        continue()
      endif()
      string(STRIP "${line}" line)
      list(APPEND errors "${source}: ${line}")
    endforeach()
  endforeach()
endforeach()

if(errors)
  list(JOIN errors "\n  " text)
  message(FATAL_ERROR "Work-memory places named outside core/map/:\n  ${text}")
endif()
