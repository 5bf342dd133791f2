# tests: tray
sonavel_test(timed_message_tests
  SOURCES tray/timed_message_test.cpp
  LIBS sonavel_timed_message)
