# tests: player
# Playback, stop and pause, the play modes, hot keys and the exit, on the real
# main window with a scripted media player. Serial: the tests share the
# settings file and the list file beside the exe.
sonavel_test(player_tests SERIAL
  SOURCES player/playback_test.cpp player/stop_pause_test.cpp player/play_modes_test.cpp
          player/track_starts_test.cpp player/hotkeys_test.cpp player/exit_test.cpp
  LIBS sonavel_program sonavel_scripted_player)
