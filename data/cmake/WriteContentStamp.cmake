# Writes the SHA-256 of INPUT to OUTPUT, unless OUTPUT already holds it: then OUTPUT keeps its time,
# and the build steps after it (ninja's restat) see nothing new when INPUT was remade the same.
#   cmake -DINPUT=... -DOUTPUT=... -P WriteContentStamp.cmake
file(SHA256 "${INPUT}" hash)
set(previous "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
endif()
if(NOT previous STREQUAL "${hash}\n")
  file(WRITE "${OUTPUT}" "${hash}\n")
endif()
