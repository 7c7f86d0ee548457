# Helpers shared by the module CMakeLists.

# orvex_add_tests(<name> LIBS <targets...> SOURCES <files...>)
# One GoogleTest executable per module, its cases registered with CTest.
# Tests run with the source tree's test data reachable through ORVEX_SOURCE_DIR
# and the shared outside samples through ORVEX_SHARED_TESTDATA.
function(orvex_add_tests name)
  if(NOT ORVEX_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "LIBS;SOURCES;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    ORVEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ORVEX_SHARED_TESTDATA="${CMAKE_SOURCE_DIR}/../shared/testdata"
    ORVEX_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan.supp:print_suppressions=0" ${T_PROPERTIES})
endfunction()
