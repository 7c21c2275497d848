# Placeholder images and sprite sheets generated from assets/images.tsv into the asset
# tree's HD and SD directories, the game's font file provided from Debian's IPA Gothic, and
# the search directories the game expects.
foreach(dir HD SD moc sound/bgm sound/se particle fonts)
  file(MAKE_DIRECTORY ${ZEL_ASSET_ROOT}/${dir})
endforeach()

find_file(ZEL_IPA_GOTHIC ipag.ttf
  PATHS /usr/share/fonts/opentype/ipafont-gothic /usr/share/fonts/truetype/ipafont-gothic
        /usr/share/fonts/opentype/ipafont /usr/share/fonts/truetype/fonts-japanese-gothic
  NO_DEFAULT_PATH)
if(NOT ZEL_IPA_GOTHIC)
  message(FATAL_ERROR "IPA Gothic (ipag.ttf) not found: run scripts/setup (fonts-ipafont-gothic)")
endif()
configure_file(${ZEL_IPA_GOTHIC} ${ZEL_ASSET_ROOT}/fonts/DuvedaRazir.ttf COPYONLY)

add_executable(zel_imagegen ${CMAKE_SOURCE_DIR}/tools/imagegen.cpp)
target_include_directories(zel_imagegen PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(zel_imagegen PRIVATE PkgConfig::SDL2)

set(ZEL_IMAGES_STAMP ${ZEL_ASSET_ROOT}/.images.stamp)
add_custom_command(OUTPUT ${ZEL_IMAGES_STAMP}
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy
    $<TARGET_FILE:zel_imagegen> ${CMAKE_SOURCE_DIR}/assets/images.tsv
    ${ZEL_ASSET_ROOT}/fonts/DuvedaRazir.ttf ${ZEL_ASSET_ROOT}
  COMMAND ${CMAKE_COMMAND} -E touch ${ZEL_IMAGES_STAMP}
  DEPENDS zel_imagegen ${CMAKE_SOURCE_DIR}/assets/images.tsv
  COMMENT "Generating placeholder images and sheets")
add_custom_target(generated_images ALL DEPENDS ${ZEL_IMAGES_STAMP})
