# Runs the game headless and passes when it exits 0 having reached the expected first scene.
# cmake -DAPP=<game> -DDATA_DIR=<dir> -DEXPECTED_SCENE=<name> [-DEXTRA_ARGS=a;b] -P FirstSceneCheck.cmake
file(REMOVE_RECURSE ${DATA_DIR})
execute_process(
  COMMAND ${APP} --headless --frames 60 --data-dir ${DATA_DIR} ${EXTRA_ARGS}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
message("${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the game exited with ${result}")
endif()
if(NOT output MATCHES "scene '${EXPECTED_SCENE}'\\.")
  message(FATAL_ERROR "the game did not end in scene '${EXPECTED_SCENE}'")
endif()
