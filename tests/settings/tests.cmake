# tests: settings
# The settings store over the enciphered file, its line rules and the default image.
sonavel_test(settings_store_tests
  SOURCES settings/settings_store_test.cpp settings/settings_lines_test.cpp
          settings/settings_rules_test.cpp settings/default_settings_test.cpp
  LIBS sonavel_settings_store)
# The committed settings file that today's code must still read.
target_compile_definitions(settings_store_tests PRIVATE SONAVEL_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")

# The start-up settings, the settings window and the skins applied, on the real
# main window. Serial: the settings file beside the exe, and the skin library
# in the prefix's system directory.
sonavel_test(settings_tests SERIAL
  SOURCES settings/startup_settings_test.cpp settings/apply_skin_test.cpp
          support/skin_test_support.cpp
  LIBS sonavel_program sonavel_scripted_player sonavel_skin_format)
