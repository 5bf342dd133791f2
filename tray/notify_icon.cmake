sonavel_unit(sonavel_tray_icon notify_icon.cpp balloon.cpp field_copy.cpp ico_directory.cpp)
target_link_libraries(sonavel_tray_icon PUBLIC sonavel_state)
