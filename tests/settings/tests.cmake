# tests: settings store and the enciphered file beneath it
sonavel_test(settings_store_tests
  SOURCES
    settings/enciphered_file_test.cpp
    settings/settings_store_test.cpp
    settings/settings_lines_test.cpp
    settings/settings_rules_test.cpp
    settings/default_settings_test.cpp
  LIBS sonavel_settings_store)
