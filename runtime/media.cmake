sonavel_unit(sonavel_media mci_player.cpp media_player_factory.cpp)
