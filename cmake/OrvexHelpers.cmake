# Helpers shared by the module CMakeLists.

# orvex_test_paths(<target>)
# Gives <target> ORVEX_SOURCE_DIR, ORVEX_BINARY_DIR and ORVEX_SCRATCH_DIR (see
# cmake/orvex_test_paths.h.in). The folders live in one generated source of
# the build tree, never on a compile line: with ccache's base folder set to the
# source tree (top-level CMakeLists.txt), a build of the same commit in another
# folder compiles nothing again.
function(orvex_test_paths target)
  if(NOT TARGET orvex_test_paths)
    set(dir ${CMAKE_BINARY_DIR}/test_paths)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/orvex_test_paths.h.in ${dir}/orvex_test_paths.h COPYONLY)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/orvex_test_paths.cpp.in ${dir}/orvex_test_paths.cpp @ONLY)
    add_library(orvex_test_paths OBJECT ${dir}/orvex_test_paths.cpp)
    target_include_directories(orvex_test_paths PUBLIC ${dir})
    target_compile_options(orvex_test_paths INTERFACE -include orvex_test_paths.h)
  endif()
  target_link_libraries(${target} PRIVATE orvex_test_paths)
endfunction()

# orvex_xvfb_wrapper(<out-var>)
# Writes <build>/orvex-xvfb-run: runs its arguments with DISPLAY set to a new
# Xvfb server with a window manager (openbox) running on it, as on every
# user's desktop. Xvfb picks a free display number itself (-displayfd), so test
# cases started in parallel never race for one, as `xvfb-run -a` can.
# Mesa's software rasteriser draws on the calling thread (LP_NUM_THREADS=0):
# the test windows are small, cases run in parallel already, and a process
# whose rasteriser threads are still being torn down at exit can crash
# LeakSanitizer's exit check (a crash of the checker itself, not a leak
# report, reruns the command once).
function(orvex_xvfb_wrapper out)
  set(wrapper ${CMAKE_BINARY_DIR}/orvex-xvfb-run)
  find_program(ORVEX_XVFB Xvfb REQUIRED)
  find_program(ORVEX_WM openbox REQUIRED)
  find_program(ORVEX_XPROP xprop REQUIRED)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/orvex-xvfb-run.in ${wrapper} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                 WORLD_READ WORLD_EXECUTE)
  set(${out} ${wrapper} PARENT_SCOPE)
endfunction()

# orvex_add_tests(<name> [XVFB [PROGRAM]] LIBS <targets...> SOURCES <files...> PROPERTIES <props...>)
# One GoogleTest executable per module, its cases registered with CTest.
# Tests run with the source tree's test data reachable through ORVEX_SOURCE_DIR.
# XVFB: the executable needs a display; discovery and every case run on an
# Xvfb screen of their own (1280 x 1024 x 24) through orvex_xvfb_wrapper(),
# and its cases carry the CTest label "xvfb_case": each runs alone by its name
# (ctest -R). One more case, <name>_whole, labelled "xvfb" as every other test
# that needs a display, runs the executable once with all its cases in one
# process on one screen, shuffled in a fixed order (seed ORVEX_WHOLE_SEED,
# default 1): a case that leaves settings, units or other program-wide state
# changed makes a later case fail there, where a process per case would hide
# it. test.sh runs the whole cases (-LE xvfb_case). The seed that failed
# reruns the same order: <name> --gtest_shuffle --gtest_random_seed=<seed>.
# PROGRAM: the executable drives a whole program; its whole case also carries
# the label "program", which the Release tree runs (target
# program_display_tests builds these executables).
function(orvex_add_tests name)
  if(NOT ORVEX_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "XVFB;PROGRAM" "" "LIBS;SOURCES;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  orvex_test_paths(${name})
  set(labels)
  if(T_XVFB)
    orvex_xvfb_wrapper(wrapper)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${wrapper}")
    set(labels LABELS xvfb_case)
    add_dependencies(display_tests ${name})
    if(T_PROGRAM)
      add_dependencies(program_display_tests ${name})
    endif()
  endif()
  set(lsan "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan.supp:print_suppressions=0")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${lsan}" ${labels}
               ${T_PROPERTIES})
  if(T_XVFB)
    if(NOT DEFINED ORVEX_WHOLE_SEED)
      set(ORVEX_WHOLE_SEED 1)
    endif()
    add_test(NAME ${name}_whole
             COMMAND ${wrapper} $<TARGET_FILE:${name}> --gtest_shuffle --gtest_random_seed=${ORVEX_WHOLE_SEED}
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    # The whole runs are the suite's longest tests: CTest starts them first
    # (a high cost), so that the short ones fill the other cores beside them.
    set(whole_labels xvfb)
    if(T_PROGRAM)
      list(APPEND whole_labels program)
    endif()
    set_tests_properties(${name}_whole PROPERTIES ENVIRONMENT "${lsan}" LABELS "${whole_labels}" TIMEOUT 3600
                         COST 1000 ${T_PROPERTIES})
  endif()
endfunction()

# orvex_add_program_display_test(<test name> [ICEWM] SCREEN <WxHxD> COMMAND <command...>)
# A test that drives a program (its executable, or one case of its display
# test executable) on an Xvfb screen of the given size with the window
# manager (IceWM in place of openbox with ICEWM), labelled "xvfb" and
# "program" (run in both trees).
function(orvex_add_program_display_test name)
  cmake_parse_arguments(P "ICEWM" "SCREEN" "COMMAND" ${ARGN})
  orvex_xvfb_wrapper(wrapper)
  add_test(NAME ${name} COMMAND ${wrapper} ${P_COMMAND})
  set(environment "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan.supp:print_suppressions=0")
  if(P_SCREEN)
    list(PREPEND environment "ORVEX_XVFB_SCREEN=${P_SCREEN}")
  endif()
  if(P_ICEWM)
    find_program(ORVEX_ICEWM icewm REQUIRED)
    list(PREPEND environment "ORVEX_XVFB_WM=${ORVEX_ICEWM}")
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "xvfb;program" TIMEOUT 300 ENVIRONMENT "${environment}")
endfunction()

# orvex_add_no_display_test(<test name> <program target>)
# The program started without a display ends non-zero with one line on
# standard error naming the display, and prints nothing else
# (platform/tests/no_display_start.sh); labelled "program" (run in both
# trees), no Xvfb.
function(orvex_add_no_display_test name target)
  add_test(NAME ${name}
           COMMAND ${CMAKE_SOURCE_DIR}/platform/tests/no_display_start.sh $<TARGET_FILE:${target}>
                   ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set_tests_properties(${name} PROPERTIES LABELS "program" TIMEOUT 300
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan.supp:print_suppressions=0")
endfunction()

# orvex_add_usage_test(<test name> <program target>)
# The program asked for its usage (--help, -h) prints it and ends with 0,
# without a display (appkit/tests/usage_option.sh); labelled "program".
function(orvex_add_usage_test name target)
  add_test(NAME ${name}
           COMMAND ${CMAKE_SOURCE_DIR}/appkit/tests/usage_option.sh $<TARGET_FILE:${target}>
                   ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set_tests_properties(${name} PROPERTIES LABELS "program" TIMEOUT 300
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan.supp:print_suppressions=0")
endfunction()

# orvex_add_fuzz_entries(TESTS <tests target> LIBS <targets...> ENTRIES <Name...>)
# Fuzz entry points of a module's readers of outside input, one
# LLVMFuzzerTestOneInput in <name>_fuzz.cpp (name: Name in lower case) beside
# the calling CMakeLists.txt.
# Always: each entry point renamed OrvexFuzz<Name> in an object library linked
# into the module's test executable, whose regression driver runs it over
# fixtures and seeded mutations (gcc has no libFuzzer).
# ORVEX_FUZZ (clang only, tools/fuzz.sh): a libFuzzer program bin/fuzz_<name>;
# the whole build is then instrumented (top-level CMakeLists.txt).
function(orvex_add_fuzz_entries)
  cmake_parse_arguments(F "" "TESTS" "LIBS;ENTRIES" ${ARGN})
  foreach(entry ${F_ENTRIES})
    string(TOLOWER ${entry} name)
    if(TARGET ${F_TESTS})
      add_library(${F_TESTS}_fuzz_${name} OBJECT ${name}_fuzz.cpp)
      target_compile_definitions(${F_TESTS}_fuzz_${name} PRIVATE LLVMFuzzerTestOneInput=OrvexFuzz${entry})
      target_link_libraries(${F_TESTS}_fuzz_${name} PUBLIC ${F_LIBS})
      target_link_libraries(${F_TESTS} PRIVATE ${F_TESTS}_fuzz_${name})
    endif()
    if(ORVEX_FUZZ)
      add_executable(fuzz_${name} ${name}_fuzz.cpp)
      target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
      target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS})
    endif()
  endforeach()
endfunction()
