# Tray behaviour of the main window and the song popup.
target_sources(sonavel_features PRIVATE tray_behaviour.cpp step_captions.cpp song_popup.cpp popup_rules.cpp)
