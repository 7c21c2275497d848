# The build's asset tree under ${ZEL_ASSET_ROOT}: each piece of the pipeline has its own file.
file(MAKE_DIRECTORY ${ZEL_ASSET_ROOT})
configure_file(${CMAKE_SOURCE_DIR}/assets/settings.ini ${ZEL_ASSET_ROOT}/settings.ini COPYONLY)
# Images, sheets, fonts and search directories.
include(${CMAKE_SOURCE_DIR}/cmake/images.cmake OPTIONAL)
# Synthesized sound effects and music.
include(${CMAKE_SOURCE_DIR}/cmake/sounds.cmake OPTIONAL)
# Master data: assets/data.sql built into data.db.
include(${CMAKE_SOURCE_DIR}/cmake/masterdata.cmake OPTIONAL)
# Text tables, particles, sounds and other copied assets.
include(${CMAKE_SOURCE_DIR}/cmake/copied.cmake OPTIONAL)
