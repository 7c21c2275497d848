# Sounds synthesized from assets/sounds.tsv into the asset tree's sound/se and sound/bgm
# directories as MP3, encoded with LAME (Debian's libmp3lame-dev).
find_path(ZEL_LAME_INCLUDE lame/lame.h)
find_library(ZEL_LAME_LIBRARY mp3lame)
if(NOT ZEL_LAME_INCLUDE OR NOT ZEL_LAME_LIBRARY)
  message(FATAL_ERROR "LAME (lame/lame.h, libmp3lame) not found: run scripts/setup (libmp3lame-dev)")
endif()

add_executable(zel_soundgen ${CMAKE_SOURCE_DIR}/tools/soundgen.cpp)
target_include_directories(zel_soundgen PRIVATE ${CMAKE_SOURCE_DIR} ${ZEL_LAME_INCLUDE})
target_link_libraries(zel_soundgen PRIVATE ${ZEL_LAME_LIBRARY})

set(ZEL_SOUNDS_STAMP ${ZEL_ASSET_ROOT}/.sounds.stamp)
add_custom_command(OUTPUT ${ZEL_SOUNDS_STAMP}
  COMMAND $<TARGET_FILE:zel_soundgen> ${CMAKE_SOURCE_DIR}/assets/sounds.tsv ${ZEL_ASSET_ROOT}
  COMMAND ${CMAKE_COMMAND} -E touch ${ZEL_SOUNDS_STAMP}
  DEPENDS zel_soundgen ${CMAKE_SOURCE_DIR}/assets/sounds.tsv
  COMMENT "Generating sounds")
add_custom_target(generated_sounds ALL DEPENDS ${ZEL_SOUNDS_STAMP})
