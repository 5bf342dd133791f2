sonavel_unit(sonavel_media mci_player.cpp media_player_factory.cpp)

# CPU while playing (bench/playing_cpu.sh).
add_executable(playing_cpu_bench EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/bench/playing_cpu.cpp)
target_link_libraries(playing_cpu_bench PRIVATE sonavel_media)
sonavel_target_options(playing_cpu_bench)
