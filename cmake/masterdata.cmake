# Master data: assets/data.sql built into ${ZEL_ASSET_ROOT}/data.db with the sqlite3 tool.
# The database is written to a temporary file first and renamed, so a failed build never
# leaves a half-filled data.db behind.
find_program(ZEL_SQLITE3_TOOL sqlite3 REQUIRED)

set(ZEL_MASTERDATA_SQL ${CMAKE_SOURCE_DIR}/assets/data.sql)
set(ZEL_MASTERDATA_DB ${ZEL_ASSET_ROOT}/data.db)
set(ZEL_MASTERDATA_TMP ${ZEL_ASSET_ROOT}/data.db.tmp)

add_custom_command(
  OUTPUT ${ZEL_MASTERDATA_DB}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${ZEL_MASTERDATA_TMP}
  COMMAND ${ZEL_SQLITE3_TOOL} -bail ${ZEL_MASTERDATA_TMP} ".read ${ZEL_MASTERDATA_SQL}"
  COMMAND ${CMAKE_COMMAND} -E rename ${ZEL_MASTERDATA_TMP} ${ZEL_MASTERDATA_DB}
  DEPENDS ${ZEL_MASTERDATA_SQL}
  COMMENT "Building master data data.db"
  VERBATIM)

add_custom_target(masterdata ALL DEPENDS ${ZEL_MASTERDATA_DB})
