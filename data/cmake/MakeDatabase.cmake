# Builds a shipped database file by running its migration scripts, in order, on an empty file:
# each script in one transaction with its version stamp, as the game runs them on an old file.
#   cmake -DSQLITE3=... -DSCRIPT_DIR=... -DSCRIPTS="a.sql,b.sql" -DOUTPUT=... -P MakeDatabase.cmake
string(REPLACE "," ";" SCRIPTS "${SCRIPTS}")
set(work "${OUTPUT}.building")
set(step "${OUTPUT}.step.sql")
file(REMOVE "${work}" "${step}")
set(version 0)
foreach(script IN LISTS SCRIPTS)
  math(EXPR version "${version} + 1")
  file(READ "${SCRIPT_DIR}/${script}" body)
  file(WRITE "${step}" "BEGIN IMMEDIATE;\n${body}\nPRAGMA user_version = ${version};\nCOMMIT;\n")
  execute_process(COMMAND "${SQLITE3}" -bail "${work}" INPUT_FILE "${step}"
    RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    file(REMOVE "${work}" "${step}")
    message(FATAL_ERROR "${SCRIPT_DIR}/${script} failed: ${error}")
  endif()
endforeach()
file(REMOVE "${step}")
execute_process(COMMAND "${SQLITE3}" "${work}" "PRAGMA user_version;" OUTPUT_VARIABLE stamped
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT stamped STREQUAL "${version}")
  message(FATAL_ERROR "${OUTPUT}: version ${stamped} after ${version} scripts")
endif()
file(RENAME "${work}" "${OUTPUT}")
