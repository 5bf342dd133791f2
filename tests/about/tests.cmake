# tests: the about box (its window under Wine) and its date helpers.
# SERIAL: the close-picture and drag tests send real mouse input, which the
# whole Wine desktop shares.
sonavel_test(about_tests SERIAL
  SOURCES about/about_date_test.cpp about/about_box_test.cpp
  LIBS sonavel_program version)
