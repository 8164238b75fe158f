# Writes one "<key>||<MD5 of the file>" line per entry, in order (an empty file for no entries).
#   cmake -DSOURCE_DIR=... -DENTRIES="key=relative/path,..." -DOUTPUT=... -P WriteChecksumList.cmake
string(REPLACE "," ";" ENTRIES "${ENTRIES}")
set(lines "")
foreach(entry IN LISTS ENTRIES)
  string(FIND "${entry}" "=" split)
  string(SUBSTRING "${entry}" 0 ${split} key)
  math(EXPR start "${split} + 1")
  string(SUBSTRING "${entry}" ${start} -1 relative)
  file(MD5 "${SOURCE_DIR}/${relative}" hash)
  string(APPEND lines "${key}||${hash}\n")
endforeach()
file(WRITE "${OUTPUT}" "${lines}")
