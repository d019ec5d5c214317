# What the link check (MeridianLayers.cmake) and the include check
# (CheckLayerIncludes.cmake) share: the rank of each folder and the rule.

# Sets rank_<folder> (0 for the lowest) for every folder of the list variable.
macro(meridian_layer_ranks folders_var)
  set(_meridian_rank 0)
  foreach(_meridian_folder IN LISTS ${folders_var})
    set(rank_${_meridian_folder} ${_meridian_rank})
    math(EXPR _meridian_rank "${_meridian_rank} + 1")
  endforeach()
endmacro()

# Sets out_var to TRUE when folder may not use dep: dep is a later folder and
# "<key>><dep>" is not in the list variable exceptions_var. Needs the ranks.
macro(meridian_layer_upward folder key dep exceptions_var out_var)
  set(${out_var} FALSE)
  if(DEFINED rank_${dep} AND rank_${dep} GREATER rank_${folder}
     AND NOT "${key}>${dep}" IN_LIST ${exceptions_var})
    set(${out_var} TRUE)
  endif()
endmacro()
