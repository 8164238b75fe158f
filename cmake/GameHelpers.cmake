# Project helpers: one call for a folder's library, one for its tests, one for a benchmark.
find_package(GTest REQUIRED)
include(GoogleTest)

set(TW_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
# GCC 12 at -O3 (the Release type) reports an overlapping memcpy of 2^63 bytes wherever
# `"text" + std::string&&` is inlined: a false positive inside libstdc++'s basic_string::insert
# (GCC bug 105329, fixed in GCC 13) that this common idiom trips at a dozen lines of ours. Only
# that build drops the warning; the -O2 build of scripts/test keeps -Wrestrict as an error.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND TW_WARNINGS $<$<CONFIG:Release>:-Wno-restrict>)
endif()

# lld links the hundred-odd programs several times faster than the default linker, so every
# program links with it where the compiler finds it (-DTW_LINKS_WITH_LLD=OFF keeps the default).
# gcc takes the ld.lld on the PATH (Debian's lld). clang-16 looks beside /usr/bin/clang++-16 and
# would take that same one, of an older LLVM, so it is given its own version's when installed.
set(tw_lld_options -fuse-ld=lld)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  string(REGEX MATCH "^[0-9]+" tw_clang_major "${CMAKE_CXX_COMPILER_VERSION}")
  find_program(TW_CLANG_LLD ld.lld-${tw_clang_major})
  if(TW_CLANG_LLD)
    list(APPEND tw_lld_options --ld-path=${TW_CLANG_LLD})
  endif()
endif()
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_LINK_OPTIONS ${tw_lld_options})
check_cxx_source_compiles("int main() { return 0; }" TW_LINKS_WITH_LLD)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(TW_LINKS_WITH_LLD)
  add_link_options(${tw_lld_options})
else()
  message(STATUS "Linking with the default linker: no lld found (scripts/install-deps installs it)")
endif()

# Every test program carries the debug information of most of the game: compressed, a build
# folder takes about a third of the disk (CI builds three side by side). Debuggers read it as is.
add_link_options($<$<CONFIG:RelWithDebInfo,Debug>:-Wl,--compress-debug-sections=zlib>)

# GoogleTest's main with the shuffle seed named when a shuffled run fails.
add_library(tw_test_main STATIC ${CMAKE_CURRENT_LIST_DIR}/TestMain.cpp)
target_compile_options(tw_test_main PRIVATE ${TW_WARNINGS})
target_link_libraries(tw_test_main PUBLIC GTest::gtest)

# game_library(NAME SOURCES a.cpp ... [DEPS lib ...] [PRIVATE_DEPS lib ...])
function(game_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${TW_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  set_property(GLOBAL APPEND PROPERTY TW_LIBRARIES ${name})
endfunction()

# game_test(NAME SOURCES a.cpp ... DEPS lib ... [LABEL unit|integration|window]
#           [FIXTURES fixture ...] [ENV VAR=value ...])
# Integration tests that need the local game server name FIXTURES devserver and
# read its address from the file in TW_DEVSERVER_URL_FILE.
# Tests run in shuffled order; GTEST_RANDOM_SEED in the environment picks the order (scripts/test
# sets and prints it), and a failing program names the seed it used.
function(game_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS;FIXTURES;ENV" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${TW_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tw_test_main GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    TW_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TW_SHIPPED_DIR="${TW_SHIPPED_DIR}"
    TW_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 --gtest_shuffle)
  set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT 600)
  if(ARG_FIXTURES)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${ARG_FIXTURES}")
  endif()
  # Pages go to the recorded system browser unless a test asks for the embedded web view (ENV
  # TW_WEB_VIEW=embedded); the later setting wins.
  set(environment TW_WEB_VIEW=browser ${ARG_ENV})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
endfunction()

# game_benchmark(NAME SOURCES a.cpp ... DEPS lib ... [ARGS ...] [FIXTURES ...])
# Built with the tests; ctest runs each briefly (label bench) so a broken benchmark fails CI.
function(game_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ARGS;FIXTURES" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${TW_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE
    TW_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TW_SHIPPED_DIR="${TW_SHIPPED_DIR}"
    TW_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name} --benchmark_min_time=0.05 ${ARG_ARGS})
  set_tests_properties(${name} PROPERTIES LABELS bench TIMEOUT 600 RUN_SERIAL TRUE)
  if(ARG_FIXTURES)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${ARG_FIXTURES}")
  endif()
endfunction()
