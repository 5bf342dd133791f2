# The media-player control over MCI, made for every loaded window's player.
target_sources(sonavel_runtime PRIVATE mci_player.cpp media_player_factory.cpp)
