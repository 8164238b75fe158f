# Zips the listed files of a source folder into a shipped archive, reproducibly (fixed times and
# modes, listed order, no directory entries), and writes the content checksum (MD5 over each
# file's path and MD5) to CHECKSUM_OUTPUT when given.
#   cmake -DZIP=... -DSOURCE_DIR=... -DFILES="a/b.png,c.txt" -DOUTPUT=... [-DCHECKSUM_OUTPUT=...]
#         -P MakeArchive.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(staging "${OUTPUT}.staging")
file(REMOVE_RECURSE "${staging}")
file(REMOVE "${OUTPUT}")
set(listing "")
set(fingerprint "")
foreach(relative IN LISTS FILES)
  get_filename_component(folder "${staging}/${relative}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${SOURCE_DIR}/${relative}" "${staging}/${relative}")
  file(CHMOD "${staging}/${relative}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  execute_process(COMMAND touch -d "2020-01-01 00:00:00 UTC" "${staging}/${relative}")
  file(MD5 "${SOURCE_DIR}/${relative}" hash)
  string(APPEND fingerprint "${relative} ${hash}\n")
  string(APPEND listing "${relative}\n")
endforeach()
file(WRITE "${OUTPUT}.list" "${listing}")
execute_process(COMMAND "${ZIP}" -X -D -q "${OUTPUT}" -@ INPUT_FILE "${OUTPUT}.list"
  WORKING_DIRECTORY "${staging}" RESULT_VARIABLE result ERROR_VARIABLE error)
file(REMOVE_RECURSE "${staging}")
file(REMOVE "${OUTPUT}.list")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "zip ${OUTPUT} failed: ${error}")
endif()
if(CHECKSUM_OUTPUT)
  string(MD5 checksum "${fingerprint}")
  file(WRITE "${CHECKSUM_OUTPUT}" "${CHECKSUM_PREFIX}${checksum}\n")
endif()
