# tests: playlist
sonavel_test(file_dialog_tests
  SOURCES playlist/file_dialog_test.cpp playlist/file_dialog_answer_test.cpp
  LIBS sonavel_file_dialog)
