# tests: playlist
sonavel_test(file_dialog_tests
  SOURCES playlist/file_dialog_test.cpp playlist/file_dialog_answer_test.cpp
          playlist/file_dialog_control_test.cpp
  LIBS sonavel_file_dialog)
# Wine's real open dialog, answered with keys: one dialog on the desktop at a time.
sonavel_test(file_dialog_real_tests SERIAL
  SOURCES playlist/file_dialog_real_test.cpp
  LIBS sonavel_file_dialog)

# The playlist on the real main window: rows and adding, list files, removing;
# and the pure rules beneath them (list-file bytes, display names, range bounds).
sonavel_test(playlist_tests
  SOURCES playlist/list_file_format_test.cpp playlist/display_name_test.cpp
          playlist/add_tracks_test.cpp playlist/list_files_test.cpp
          playlist/remove_tracks_test.cpp playlist/range_window_test.cpp
  LIBS sonavel_program sonavel_scripted_player)
