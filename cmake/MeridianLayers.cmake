# The one-way order of the source folders. MERIDIAN_FOLDERS lists them lowest
# first; a folder's library links, and its files include, only folders listed
# before it (and its own).
#
# One exception, by design: the game-work object in core/ holds the sound
# controller by value, so core/state/GameWork.h and core/state/GameWork.cpp include
# sound/ headers and meridian_core links meridian_sound.
#
#   meridian_check_layers()
#     Called once every folder is configured: fails the configure when a
#     folder library links the library of a later folder.
#
#   meridian_layer_tests()
#     Registers the ctest tests of the order: layers.includes scans every
#     folder's sources for an upward #include (cmake/CheckLayerIncludes.cmake);
#     two more show that an upward include and an upward link are refused.
#     layers.battle_includes holds the battle's subfolders to their own order
#     (MERIDIAN_BATTLE_SUBFOLDERS), layers.field_includes the field's
#     (MERIDIAN_FIELD_SUBFOLDERS), and a fixture shows it refuses an upward one.
#     layers.work_addresses keeps every work-memory place named in core/map/
#     only (cmake/CheckWorkAddresses.cmake); a fixture shows a place named
#     elsewhere is refused.

set(MERIDIAN_LAYER_LINK_EXCEPTIONS "core>sound")
set(MERIDIAN_LAYER_INCLUDE_EXCEPTIONS "core/state/GameWork.h>sound" "core/state/GameWork.cpp>sound")
# The battle's subfolders that keep an order among themselves, lowest first:
# the monster AI uses the flow's routines, never the reverse.
set(MERIDIAN_BATTLE_SUBFOLDERS "battle/flow" "battle/ai")
# The field's subfolders that keep an order among themselves, lowest first:
# the context's class under the event scripts, and the logic that runs the
# scripts over both.
set(MERIDIAN_FIELD_SUBFOLDERS "field/context" "field/script" "field/logic")
set(_meridian_layers_dir "${CMAKE_CURRENT_LIST_DIR}")
include("${CMAKE_CURRENT_LIST_DIR}/LayerOrder.cmake")

function(meridian_check_layers)
  meridian_layer_ranks(MERIDIAN_FOLDERS)
  set(errors)
  foreach(folder IN LISTS MERIDIAN_FOLDERS)
    if(NOT TARGET meridian_${folder})
      continue()
    endif()
    get_target_property(direct meridian_${folder} LINK_LIBRARIES)
    get_target_property(interface meridian_${folder} INTERFACE_LINK_LIBRARIES)
    foreach(lib IN LISTS direct interface)
      if(NOT lib MATCHES "meridian_([a-z]+)")
        continue()
      endif()
      set(dep "${CMAKE_MATCH_1}")
      meridian_layer_upward(${folder} ${folder} ${dep} MERIDIAN_LAYER_LINK_EXCEPTIONS upward)
      if(upward)
        list(APPEND errors "meridian_${folder} links meridian_${dep}")
      endif()
    endforeach()
  endforeach()
  if(errors)
    list(REMOVE_DUPLICATES errors)
    list(JOIN errors "\n  " text)
    list(JOIN MERIDIAN_FOLDERS " -> " order)
    message(FATAL_ERROR "Library order broken (${order}):\n  ${text}")
  endif()
endfunction()

function(meridian_layer_tests)
  list(JOIN MERIDIAN_FOLDERS "," folders)
  list(JOIN MERIDIAN_LAYER_INCLUDE_EXCEPTIONS "," exceptions)
  set(script "${_meridian_layers_dir}/CheckLayerIncludes.cmake")
  set(fixtures "${PROJECT_SOURCE_DIR}/tests/layers")
  add_test(NAME layers.includes
    COMMAND ${CMAKE_COMMAND} "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" "-DFOLDERS=${folders}"
            "-DEXCEPTIONS=${exceptions}" -P "${script}")
  add_test(NAME layers.includes_upward_refused
    COMMAND ${CMAKE_COMMAND} "-DSOURCE_DIR=${fixtures}/upward-include" "-DFOLDERS=core,sound,ui,app"
            "-DEXCEPTIONS=core/GameWork.h>sound" -P "${script}")
  set_tests_properties(layers.includes_upward_refused PROPERTIES
    PASS_REGULAR_EXPRESSION "core/Other\\.h includes sound/[^#]*ui/Widget\\.cpp includes app/"
    FAIL_REGULAR_EXPRESSION "GameWork\\.h includes|Widget\\.h includes")
  list(JOIN MERIDIAN_BATTLE_SUBFOLDERS "," battle_folders)
  add_test(NAME layers.battle_includes
    COMMAND ${CMAKE_COMMAND} "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" "-DFOLDERS=${battle_folders}" -P "${script}")
  list(JOIN MERIDIAN_FIELD_SUBFOLDERS "," field_folders)
  add_test(NAME layers.field_includes
    COMMAND ${CMAKE_COMMAND} "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" "-DFOLDERS=${field_folders}" -P "${script}")
  add_test(NAME layers.subfolder_includes_upward_refused
    COMMAND ${CMAKE_COMMAND} "-DSOURCE_DIR=${fixtures}/upward-include" "-DFOLDERS=app/lower,app/upper" -P "${script}")
  set_tests_properties(layers.subfolder_includes_upward_refused PROPERTIES
    PASS_REGULAR_EXPRESSION "app/lower/Rules\\.h includes app/upper/"
    FAIL_REGULAR_EXPRESSION "Choice\\.h includes|Main\\.h includes")
  add_test(NAME layers.links_upward_refused
    COMMAND ${CMAKE_COMMAND} -S "${fixtures}/upward-link" -B "${CMAKE_CURRENT_BINARY_DIR}/layers-upward-link"
            "-DMERIDIAN_CMAKE_DIR=${_meridian_layers_dir}")
  set_tests_properties(layers.links_upward_refused PROPERTIES
    PASS_REGULAR_EXPRESSION "meridian_ui links meridian_app")
  set(address_script "${_meridian_layers_dir}/CheckWorkAddresses.cmake")
  add_test(NAME layers.work_addresses
    COMMAND ${CMAKE_COMMAND} "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" "-DFOLDERS=${folders}"
            -P "${address_script}")
  add_test(NAME layers.work_addresses_outside_map_refused
    COMMAND ${CMAKE_COMMAND} "-DSOURCE_DIR=${fixtures}/work-address" "-DFOLDERS=core,sound,ui"
            -P "${address_script}")
  set_tests_properties(layers.work_addresses_outside_map_refused PROPERTIES
    PASS_REGULAR_EXPRESSION "sound/Cue\\.cpp: constexpr uint32_t kCueByte = 0x2E010[^#]*sound/Cue\\.cpp: constexpr uint32_t kCueBytes\\[2\\] = {0x2E012"
    FAIL_REGULAR_EXPRESSION "map/Work2E000|kCueSpan|Panel\\.h")
  set_tests_properties(layers.includes layers.includes_upward_refused layers.battle_includes
    layers.field_includes layers.subfolder_includes_upward_refused layers.links_upward_refused
    layers.work_addresses layers.work_addresses_outside_map_refused PROPERTIES LABELS "layers")
endfunction()
