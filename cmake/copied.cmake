# Copies the hand-written assets (text tables, particles, sounds) into the build's asset tree.
set(ZEL_COPIED_ASSET_DIRS text particle sound)
set(copy_commands)
foreach(dir ${ZEL_COPIED_ASSET_DIRS})
  if(EXISTS ${CMAKE_SOURCE_DIR}/assets/${dir})
    list(APPEND copy_commands COMMAND ${CMAKE_COMMAND} -E copy_directory
      ${CMAKE_SOURCE_DIR}/assets/${dir} ${ZEL_ASSET_ROOT}/${dir})
  endif()
endforeach()
add_custom_target(copied_assets ALL ${copy_commands}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/assets/settings.ini
    ${ZEL_ASSET_ROOT}/settings.ini
  COMMENT "Copying assets")
