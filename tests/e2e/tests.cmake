# tests: e2e
# The real Sonavel.exe under Wine, worked from outside with xdotool and the
# probe below. The scripts run natively (python3, unittest only); each starts
# its own Xvfb and uses a Wine prefix of its own (build/e2e/wineprefix), so the
# tray window, the single-instance mutex and the hot keys belong to it alone.

# Reads windows and controls of the running player and posts messages to them.
add_executable(e2e_probe e2e/probe.cpp)
sonavel_target_options(e2e_probe)
target_link_libraries(e2e_probe PRIVATE comctl32)
# Prints what the enciphered playerset.ini holds.
add_executable(e2e_settings_dump e2e/settings_dump.cpp)
sonavel_target_options(e2e_settings_dump)
target_link_libraries(e2e_settings_dump PRIVATE sonavel_settings_store)

# The main window's control ids and menu commands by design name, written
# once at build time from the program's own design (tests/e2e_ids.json).
add_executable(e2e_design_ids e2e/design_ids.cpp)
sonavel_target_options(e2e_design_ids)
target_link_libraries(e2e_design_ids PRIVATE sonavel_state)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/e2e_ids.json
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:e2e_design_ids> e2e_ids.json
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  DEPENDS e2e_design_ids
  COMMENT "Writing the main window's ids for the end-to-end tests"
  VERBATIM)
add_custom_target(e2e_ids ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/e2e_ids.json)

set(SONAVEL_E2E_TESTS
  first_start
  second_copy
  close_and_hotkey
  playback
  exit_save
  settings_persist
  bad_files
)
foreach(name IN LISTS SONAVEL_E2E_TESTS)
  add_test(NAME e2e_${name}
           COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/test_${name}.py --build ${CMAKE_BINARY_DIR})
  # They share the prefix build/e2e: one at a time. Their display and prefix
  # are not the unit tests', so they run beside those; a high cost starts the
  # two lanes of long tests first.
  set_tests_properties(e2e_${name} PROPERTIES RESOURCE_LOCK e2e_prefix TIMEOUT 300 COST 100)
endforeach()

# Faults injected into the player (kills while it writes its files, twenty
# copies at once) and a program name ending in a 0x5C trail byte. Each has a
# Wine prefix of its own (build/e2e-kill-save...), so they run beside the
# tests above; one at a time, since their timing must not starve.
foreach(name IN ITEMS killed_during_exit_save killed_during_settings_write twenty_copies program_name)
  add_test(NAME e2e_${name}
           COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/test_${name}.py --build ${CMAKE_BINARY_DIR})
  set_tests_properties(e2e_${name} PROPERTIES RESOURCE_LOCK e2e_faults TIMEOUT 600 COST 200)
endforeach()
