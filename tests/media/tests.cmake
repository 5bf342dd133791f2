# tests: media

# The scripted media player that other subsystems' tests link.
add_library(sonavel_scripted_player STATIC support/scripted_player.cpp)
target_link_libraries(sonavel_scripted_player PUBLIC sonavel_media)
sonavel_target_options(sonavel_scripted_player)

# The real MCI player plays the committed fixture tones.
sonavel_test(media_tests
  SOURCES media/mci_player_test.cpp media/scripted_player_test.cpp media/media_test_files.cpp
  LIBS sonavel_media sonavel_scripted_player winmm)
target_compile_definitions(media_tests PRIVATE SONAVEL_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
