# tests: tray
sonavel_test(timed_message_tests
  SOURCES tray/timed_message_test.cpp
  LIBS sonavel_timed_message)

# The notification icon, balloons and their byte rules (field copy, ICO directory).
sonavel_test(tray_icon_tests
  SOURCES tray/notify_icon_test.cpp tray/balloon_test.cpp tray/field_copy_test.cpp
          tray/ico_directory_test.cpp
  LIBS sonavel_tray_icon)

# Tray behaviour of the main window and the song popup, on the real main window.
sonavel_test(tray_behaviour_tests
  SOURCES tray/tray_behaviour_test.cpp tray/song_popup_test.cpp tray/popup_rules_test.cpp
  LIBS sonavel_program)
