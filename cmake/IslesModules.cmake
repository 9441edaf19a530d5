# Helpers that keep each folder's CMakeLists.txt to a few lines.
#
# isles_module(<target> [DEPS <targets...>])
#   A static library from every .cpp in the calling folder and its subfolders,
#   with the repository root on the include path ("engine/core/World.h").
function(isles_module target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# isles_tests(<target> [DEPS <targets...>])
#   One GoogleTest program from every .cpp in the calling folder, registered with CTest.
function(isles_tests target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} isles_testkit GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "ISLES_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# isles_bench(<target> <source> [DEPS <targets...>])
function(isles_bench target source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
