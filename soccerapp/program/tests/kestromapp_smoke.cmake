# The soccer program itself starts on the sample kick, draws and exits 0 on
# Exit (also on copies of it named in Latin-1).
if(TARGET Kestromapp)
  orvex_add_program_display_test(KestromappSmoke
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/kestromapp_smoke.sh $<TARGET_FILE:Kestromapp>
            "${CMAKE_BINARY_DIR}/samples/sample1.ksx" ${CMAKE_CURRENT_BINARY_DIR}/kestromapp_smoke)
  orvex_add_program_display_test(KestromappFileNameBytes
    COMMAND ${CMAKE_SOURCE_DIR}/appkit/tests/file_name_bytes.sh $<TARGET_FILE:Kestromapp>
            "${CMAKE_BINARY_DIR}/samples/sample1.ksx" ${CMAKE_CURRENT_BINARY_DIR}/file_name_bytes)
endif()
