sonavel_unit(sonavel_skins skins.cpp)

# The resource script carries SkinLib.dll and the 23 ".skn" files, listed in
# catalogue order (resource id IDR_SKIN_FIRST + number - 1).
set(SONAVEL_SKIN_NAMES aero asus black compact darkroyale dogmax elegance enjoy gem hlong
    homestead insomnia itunes longhorn office2007 ouframe pixos qq2008 royale storm vista
    wish xmp)
set(SKIN_RCDATA "")
set(skin_files "")
set(skin_index 0)
foreach(skin ${SONAVEL_SKIN_NAMES})
  set(file ${PROJECT_SOURCE_DIR}/resources/skins/${skin}.skn)
  string(APPEND SKIN_RCDATA "(IDR_SKIN_FIRST + ${skin_index}) RCDATA \"${file}\"\n")
  list(APPEND skin_files ${file})
  math(EXPR skin_index "${skin_index} + 1")
endforeach()
# A copy of the built library at a fixed place for the script; the copy is
# made again whenever the library changes.
set(SONAVEL_SKIN_LIBRARY ${SONAVEL_GENERATED}/skins/SkinLib.dll)
add_custom_command(OUTPUT ${SONAVEL_SKIN_LIBRARY}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:SkinLib> ${SONAVEL_SKIN_LIBRARY}
  DEPENDS SkinLib
  COMMENT "Taking SkinLib.dll into the built-in data")
add_custom_target(sonavel_skin_library_copy DEPENDS ${SONAVEL_SKIN_LIBRARY})
configure_file(skins.rc.in ${SONAVEL_GENERATED}/skins.rc @ONLY)
sonavel_resource_script(sonavel_skins_rc ${SONAVEL_GENERATED}/skins.rc)
# The library must be built before the script that includes it is compiled.
add_dependencies(sonavel_skins_rc sonavel_skin_library_copy)
set_source_files_properties(${SONAVEL_GENERATED}/skins.rc PROPERTIES
  OBJECT_DEPENDS "${SONAVEL_SKIN_LIBRARY};${skin_files};${PROJECT_SOURCE_DIR}/resources/resource_ids.h")
# A resource object in a static library is never pulled in (nothing refers to
# a symbol of it), so the object itself goes on the link line of every user.
target_link_libraries(sonavel_skins PUBLIC sonavel_skins_rc
  INTERFACE $<TARGET_OBJECTS:sonavel_skins_rc>)
