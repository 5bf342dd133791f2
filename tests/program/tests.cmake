# tests: program
# The start routine and the main window with its real event table. Serial:
# the single-instance mutex, the settings and list files beside the exe.
sonavel_test(program_tests SERIAL
  SOURCES program/program_start_test.cpp program/main_window_test.cpp
  LIBS sonavel_program sonavel_scripted_player)
