# Sanitizer and fuzzing builds (the clang build of .ci/run; scripts/fuzz).
#   -DTW_SANITIZE="address;undefined"   every target of ours built and linked with those sanitizers
#   -DTW_FUZZ=ON                         the fuzz targets in fuzz/ (libFuzzer: clang only); on by
#                                        default when clang builds with sanitizers
# cmake/ClangSanitize.cmake sets both for clang 16: `cmake -C cmake/ClangSanitize.cmake ...`.
set(TW_SANITIZE "" CACHE STRING "Sanitizers for all targets, e.g. address;undefined")
set(tw_fuzz_default OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND TW_SANITIZE)
  set(tw_fuzz_default ON)
endif()
option(TW_FUZZ "Build the libFuzzer targets in fuzz/ (clang only)" ${tw_fuzz_default})

if(TW_SANITIZE)
  list(JOIN TW_SANITIZE "," tw_sanitizers)
  # Any finding fails the program (and so its test) instead of scrolling past.
  add_compile_options(-fsanitize=${tw_sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${tw_sanitizers})
endif()

if(TW_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TW_FUZZ needs clang (libFuzzer); configure with cmake -C cmake/ClangSanitize.cmake")
  endif()
  # Coverage feedback from all our code, not only the fuzz targets' own files.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Every program starts with these options and the committed leak suppressions (leaks inside the
# system's libraries: SDL, Mesa, D-Bus), compiled in so that ctest and a run by hand agree.
if(TW_SANITIZE)
  set(TW_ASAN_OPTIONS "check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1")
  file(READ ${CMAKE_CURRENT_LIST_DIR}/lsan-suppressions.txt TW_LSAN_SUPPRESSIONS)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/SanitizerDefaults.cpp.in ${CMAKE_BINARY_DIR}/SanitizerDefaults.cpp @ONLY)
  add_library(tw_sanitizer_defaults OBJECT ${CMAKE_BINARY_DIR}/SanitizerDefaults.cpp)
  link_libraries($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:tw_sanitizer_defaults>)
endif()
