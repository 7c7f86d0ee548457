# The soccer program started without a display says so in one line and
# ends; asked for its usage it prints it and ends with 0.
if(TARGET Kestromapp)
  orvex_add_no_display_test(KestromappWithoutADisplay Kestromapp)
  orvex_add_usage_test(KestromappUsage Kestromapp)
endif()
