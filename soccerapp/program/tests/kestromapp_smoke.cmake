# The soccer program itself starts on the sample kick, draws and exits 0 on Exit.
if(TARGET Kestromapp)
  orvex_xvfb_wrapper(kestromapp_wrapper)
  add_test(NAME KestromappSmoke
    COMMAND ${kestromapp_wrapper} ${CMAKE_CURRENT_LIST_DIR}/kestromapp_smoke.sh $<TARGET_FILE:Kestromapp>
            "${CMAKE_BINARY_DIR}/samples/sample1.ksx" ${CMAKE_CURRENT_BINARY_DIR}/kestromapp_smoke)
  set_tests_properties(KestromappSmoke PROPERTIES LABELS xvfb TIMEOUT 300
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan.supp:print_suppressions=0")
endif()
