# tests: settings store and the enciphered file beneath it
sonavel_test(settings_store_tests
  SOURCES
    settings/enciphered_file_test.cpp
    settings/settings_store_test.cpp
    settings/settings_lines_test.cpp
    settings/settings_rules_test.cpp
    settings/default_settings_test.cpp
  LIBS sonavel_settings_store)
# The committed settings file that today's code must still read.
target_compile_definitions(settings_store_tests PRIVATE SONAVEL_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
