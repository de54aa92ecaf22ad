# Fails when a source file under SOURCE_DIR breaks the include rules of the layers.
include(${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake)
layer_violations("${SOURCE_DIR}" violations)
if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
