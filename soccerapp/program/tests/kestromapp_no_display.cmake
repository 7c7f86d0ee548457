# The soccer program started without a display says so in one line and ends.
if(TARGET Kestromapp)
  orvex_add_no_display_test(KestromappWithoutADisplay Kestromapp)
endif()
