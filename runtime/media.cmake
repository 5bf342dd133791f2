sonavel_unit(sonavel_media mci_player.cpp)
