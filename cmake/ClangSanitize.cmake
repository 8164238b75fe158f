# Initial cache for the clang build: clang 16 with AddressSanitizer and UndefinedBehaviorSanitizer,
# and the fuzz targets. Used by .ci/run and scripts/fuzz:
#   cmake -C cmake/ClangSanitize.cmake -S . -B build-clang -G Ninja
set(CMAKE_C_COMPILER clang-16 CACHE STRING "")
set(CMAKE_CXX_COMPILER clang++-16 CACHE STRING "")
set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "")
set(TW_SANITIZE "address;undefined" CACHE STRING "")
set(TW_FUZZ ON CACHE BOOL "")
# Assertions on and line tables for the sanitizers' stacks; -O1 keeps the programs quick enough.
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only" CACHE STRING "")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only" CACHE STRING "")
