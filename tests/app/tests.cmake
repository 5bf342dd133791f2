# tests: app
# The player core on the real main window, with a scripted media player and
# the real skins. Serial: the tests share the settings file and the list file
# beside the exe, and the skin library in the prefix's system directory.
sonavel_test(app_tests
  SOURCES app/playback_test.cpp app/stop_pause_test.cpp app/play_modes_test.cpp
          app/track_starts_test.cpp
          app/hotkeys_test.cpp app/exit_test.cpp app/startup_settings_test.cpp
          app/program_start_test.cpp app/main_window_test.cpp
          skins/skin_test_support.cpp
  LIBS sonavel_core sonavel_scripted_player sonavel_skin_format
  SERIAL)
