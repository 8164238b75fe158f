# Writes one "<key>||<checksum>" line per entry, in order (an empty file for no entries). An entry
# names one file (its MD5) or several joined by "+" (the MD5 over each file's path and MD5, as the
# archives' content checksum is made).
#   cmake -DSOURCE_DIR=... -DENTRIES="key=relative/path,key=a.json+b.json,..." -DOUTPUT=...
#         -P WriteChecksumList.cmake
string(REPLACE "," ";" ENTRIES "${ENTRIES}")
set(lines "")
foreach(entry IN LISTS ENTRIES)
  string(FIND "${entry}" "=" split)
  string(SUBSTRING "${entry}" 0 ${split} key)
  math(EXPR start "${split} + 1")
  string(SUBSTRING "${entry}" ${start} -1 relatives)
  string(REPLACE "+" ";" relatives "${relatives}")
  list(LENGTH relatives count)
  if(count EQUAL 1)
    file(MD5 "${SOURCE_DIR}/${relatives}" hash)
  else()
    set(fingerprint "")
    foreach(relative IN LISTS relatives)
      file(MD5 "${SOURCE_DIR}/${relative}" file_hash)
      string(APPEND fingerprint "${relative} ${file_hash}\n")
    endforeach()
    string(MD5 hash "${fingerprint}")
  endif()
  string(APPEND lines "${key}||${hash}\n")
endforeach()
file(WRITE "${OUTPUT}" "${lines}")
