# tests: runtime
# The user-interface layer on real windows, its texts and its enciphered file.
sonavel_test(runtime_tests
  SOURCES runtime/text_test.cpp runtime/window_test.cpp runtime/system_library_test.cpp
          runtime/enciphered_file_test.cpp
  LIBS sonavel_cipher)

# The scripted media player that other subsystems' tests link.
add_library(sonavel_scripted_player STATIC support/scripted_player.cpp)
target_link_libraries(sonavel_scripted_player PUBLIC sonavel_runtime)
sonavel_target_options(sonavel_scripted_player)

# The real MCI player plays the committed fixture tones.
sonavel_test(media_tests
  SOURCES runtime/mci_player_test.cpp runtime/scripted_player_test.cpp
  LIBS sonavel_scripted_player winmm)
target_compile_definitions(media_tests PRIVATE SONAVEL_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
