# Fails when a source file includes a header of a later folder.
#   cmake -DSOURCE_DIR=<tree> -DFOLDERS=<a,b,...> [-DEXCEPTIONS=<file>dep,...]
#         -P CheckLayerIncludes.cmake
# FOLDERS lists the folders lowest first; an exception "core/state/GameWork.h>sound"
# lets that one file include that one later folder. A folder may be a subfolder
# ("battle/flow"): an include belongs to the deepest listed folder its path lies
# in, and one in no listed folder is not checked.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" folders "${FOLDERS}")
string(REPLACE "," ";" exceptions "${EXCEPTIONS}")
include("${CMAKE_CURRENT_LIST_DIR}/LayerOrder.cmake")
meridian_layer_ranks(folders)

set(errors)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.hpp" "${SOURCE_DIR}/${folder}/*.cpp"
    "${SOURCE_DIR}/${folder}/*.c" "${SOURCE_DIR}/${folder}/*.inc")
  foreach(source IN LISTS sources)
    file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][a-z_]+/")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "include[ \t]*[\"<]([a-z_/]+)/")
        continue()
      endif()
      set(dir "${CMAKE_MATCH_1}")
      set(dep "")
      while(NOT dir STREQUAL "")
        if(DEFINED rank_${dir})
          set(dep "${dir}")
          break()
        endif()
        string(FIND "${dir}" "/" slash REVERSE)
        if(slash LESS 0)
          break()
        endif()
        string(SUBSTRING "${dir}" 0 ${slash} dir)
      endwhile()
      if(dep STREQUAL "")
        continue()
      endif()
      meridian_layer_upward(${folder} ${source} ${dep} exceptions upward)
      if(upward)
        list(APPEND errors "${source} includes ${dep}/")
      endif()
    endforeach()
  endforeach()
endforeach()

if(errors)
  list(JOIN errors "\n  " text)
  string(REPLACE ";" " -> " order "${folders}")
  message(FATAL_ERROR "Include order broken (${order}):\n  ${text}")
endif()
