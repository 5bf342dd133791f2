sonavel_unit(sonavel_skins skins.cpp)
