# The playlist's rows, adding, list files and removing, with their pure rules.
target_sources(sonavel_features PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/display_name.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_file_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/range_bounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/playlist_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/remove_tracks.cpp)
