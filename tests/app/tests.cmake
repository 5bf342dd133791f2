# tests: app
# The player core on the real main window, with a scripted media player.
# Serial: the hot keys are global and the tests share the settings file beside the exe.
sonavel_test(app_tests
  SOURCES app/playback_test.cpp app/stop_pause_test.cpp app/play_modes_test.cpp app/hotkeys_test.cpp
  LIBS sonavel_core sonavel_scripted_player
  SERIAL)
